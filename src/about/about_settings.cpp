/*
 * Turns contact texts fixed at build time into QStrings for the About window; each macro must
 * expand to a string literal, as QStringLiteral requires.
 */
#include "about/about_settings.h"

namespace pinwell {

QString authorName() {
    return QStringLiteral(PINWELL_AUTHOR_NAME);
}
QString authorMailAddress() {
    return QStringLiteral(PINWELL_AUTHOR_MAIL_ADDRESS);
}
QString authorIcqNumber() {
    return QStringLiteral(PINWELL_AUTHOR_ICQ_NUMBER);
}
QString forumName() {
    return QStringLiteral(PINWELL_FORUM_NAME);
}
QString linkPageAddress() {
    return QStringLiteral(PINWELL_LINK_PAGE_ADDRESS);
}

} // namespace pinwell
