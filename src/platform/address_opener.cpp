#include "platform/address_opener.h"

#include <QDesktopServices>

namespace pinwell {

namespace {

AddressOpener& currentOpener() {
    static AddressOpener opener;
    return opener;
}

} // namespace

void openAddress(const QUrl& address) {
    if (const AddressOpener& opener = currentOpener())
        opener(address);
    else
        // A browser or mail program that cannot be started is no business of ours.
        QDesktopServices::openUrl(address);
}

AddressOpener useAddressOpener(AddressOpener opener) {
    return std::exchange(currentOpener(), std::move(opener));
}

} // namespace pinwell
