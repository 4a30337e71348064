// The program's own version information, built by the compiler from the version
// number the build passes in and placed in an ELF section of its own, where
// exeVersion finds it in the program file.
#include "about/version_info_writer.h"

namespace pinwell::versioninfo {
namespace {

constexpr std::uint16_t Major = PINWELL_VERSION_MAJOR;
constexpr std::uint16_t Minor = PINWELL_VERSION_MINOR;
constexpr std::uint16_t Patch = PINWELL_VERSION_PATCH;
constexpr std::uint16_t Build = PINWELL_VERSION_TWEAK;

// Russian, Windows-1251: the one translation the program has always declared.
constexpr std::uint16_t Language = 0x0419;
constexpr std::uint16_t CodePage = 0x04E3;

// The product version string has never followed the file version; readers of the
// block (and the About window's users) only ever see "FileVersion".
constexpr std::u16string_view ProductVersionText = u"" PINWELL_PRODUCT_VERSION_TEXT;

constexpr auto buildProgramVersionInfo() {
    Writer<2048> w;
    const auto root = w.open(u"VS_VERSION_INFO", Binary);
    w.dword(FixedInfoSignature);
    w.dword(FixedInfoStructVersion);
    w.dword(std::uint32_t{Major} << 16 | Minor); // file version
    w.dword(std::uint32_t{Patch} << 16 | Build);
    w.dword(std::uint32_t{Major} << 16 | Minor); // product version
    w.dword(std::uint32_t{Patch} << 16 | Build);
    w.dword(FileFlagsMask);
    w.dword(0); // file flags
    w.dword(OsWindows32);
    w.dword(FileTypeApp);
    w.dword(0); // file subtype
    w.dword(0); // file date, high and low
    w.dword(0);
    w.endValue(root);

    const auto stringFileInfo = w.open(u"StringFileInfo", Text);
    const auto table = w.open(translationKey(Language, CodePage).view(), Text);
    constexpr SmallText fileVersion = dottedVersion(Major, Minor, Patch, Build);
    w.string(u"CompanyName", u"");
    w.string(u"FileDescription", u"");
    w.string(u"FileVersion", fileVersion.view());
    w.string(u"InternalName", u"");
    w.string(u"LegalCopyright", u"");
    w.string(u"LegalTrademarks", u"");
    w.string(u"OriginalFilename", u"");
    w.string(u"ProductName", u"");
    w.string(u"ProductVersion", ProductVersionText);
    w.string(u"Comments", u"");
    w.close(table);
    w.close(stringFileInfo);

    const auto varFileInfo = w.open(u"VarFileInfo", Text);
    const auto translation = w.open(u"Translation", Binary);
    w.word(Language);
    w.word(CodePage);
    w.endValue(translation);
    w.close(translation);
    w.close(varFileInfo);

    w.close(root);
    return w;
}

constexpr auto Written = buildProgramVersionInfo();

} // namespace

// `used` and `retain` keep the block through the compiler and a linker that
// collects unreferenced sections: nothing in the program refers to it by name.
[[gnu::used, gnu::retain, gnu::section(".pinwell_version")]] alignas(
    4) extern const std::array<unsigned char, Written.size()> ProgramVersionInfo =
    Written.trimmed<Written.size()>();

} // namespace pinwell::versioninfo
