// The addresses that the About window's links open.
#pragma once

#include <QString>
#include <QUrl>

namespace pinwell {

// The link numbers the maker's link page knows, in its query key "ad".
enum class WebLink { HomePage = 1, CheckForUpdates = 3, Forum = 6 };

// linkPage + "?ad=" + the link's number.
QUrl webLinkUrl(const QString& linkPage, WebLink link);

// A mail to mailAddress whose subject reads "Pinwell <version>" in double quotes; the
// subject is percent-encoded so that blanks and quotes survive any mail program.
QUrl mailLinkUrl(const QString& mailAddress, const QString& version);

} // namespace pinwell
