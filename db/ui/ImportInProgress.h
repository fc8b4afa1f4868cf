#pragma once

#include <QString>

#include <functional>

namespace qz {

class UserInterface;

// What a command that reads the signed-in population's records says while another
// workstation imports the population's extract file: the tables are being emptied and
// filled again, so its counts may be short.
QString ImportInProgressText(const QString& workstation);

// Asked first by every command that counts, prints, exports or uploads the signed-in
// population's records: when an import of the population runs on another workstation (its
// lock says so: ImportLock::ImportingElsewhere), shows ImportInProgressText with the question whether to go on (Yes/No,
// No the default). True when no such import runs, when the lock cannot be looked at, or when the user goes on; false
// when the user stops.
bool GoOnDuringImport(UserInterface& ui);

// `command` as a menu command that asks GoOnDuringImport first and runs only when it may.
std::function<void()> AskingDuringImport(UserInterface& ui, std::function<void()> command);

} // namespace qz
