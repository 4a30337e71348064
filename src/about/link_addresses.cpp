/*
 * Builds the web and mail addresses as plain functions of their arguments.
 */
#include "about/link_addresses.h"

namespace pinwell {

QUrl webLinkUrl(const QString& linkPage, WebLink link) {
    return QUrl(linkPage + QStringLiteral("?ad=") + QString::number(static_cast<int>(link)));
}

QUrl mailLinkUrl(const QString& mailAddress, const QString& version) {
    const QString subject = QStringLiteral("\"Pinwell ") + version + QLatin1Char('"');
    const QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(mailAddress, "@") +
                               "?subject=" + QUrl::toPercentEncoding(subject);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

} // namespace pinwell
