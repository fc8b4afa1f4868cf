#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace qz {

// The program's pictures, drawn rather than shipped: the program icon, the splash picture
// and the small pictures of the contact window.
QIcon ProgramIcon();
QPixmap SplashPicture(const QSize& size);

enum class ContactPicture { Address, Phone, Fax, Mail, Web };
QPixmap ContactPicturePixmap(ContactPicture which, int size);

} // namespace qz
