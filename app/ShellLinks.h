#pragma once

#include <QString>
#include <QUrl>

namespace qz {

// A new mail message to the support address with the subject " QZ Help Request".
QUrl SupportMailUrl(const QString& address);

// The support web page. The address is shown without a scheme ("www.example.org") and
// opened over http; an address configured with its scheme is opened as it is.
QUrl SupportWebUrl(const QString& address);

// True when the system information program is there to be started: a file at the path
// whose length is above 0.
bool SysInfoProgramAvailable(const QString& path);

} // namespace qz
