#include "about/about_settings.h"

namespace pinwell {

QString AuthorName() {
    return QStringLiteral(PINWELL_AUTHOR_NAME);
}
QString AuthorMailAddress() {
    return QStringLiteral(PINWELL_AUTHOR_MAIL_ADDRESS);
}
QString AuthorIcqNumber() {
    return QStringLiteral(PINWELL_AUTHOR_ICQ_NUMBER);
}
QString ForumName() {
    return QStringLiteral(PINWELL_FORUM_NAME);
}
QString LinkPageAddress() {
    return QStringLiteral(PINWELL_LINK_PAGE_ADDRESS);
}

} // namespace pinwell
