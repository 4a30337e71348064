// The maker's contact lines and web page, chosen when the program is built.
#pragma once

#include <QString>

namespace pinwell {

QString authorName();
QString authorMailAddress();
QString authorIcqNumber();
QString forumName();
// The one page on the maker's site that every web link opens with its own "ad" number.
QString linkPageAddress();

} // namespace pinwell
