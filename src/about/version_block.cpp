// The program's own version information, built by the compiler from the version
// number the build passes in and placed in an ELF section of its own, where
// ExeVersion finds it in the program file.
#include "about/version_info_writer.h"

namespace pinwell::versioninfo {
namespace {

constexpr std::uint16_t kMajor = PINWELL_VERSION_MAJOR;
constexpr std::uint16_t kMinor = PINWELL_VERSION_MINOR;
constexpr std::uint16_t kPatch = PINWELL_VERSION_PATCH;
constexpr std::uint16_t kBuild = PINWELL_VERSION_TWEAK;

// Russian, Windows-1251: the one translation the program has always declared.
constexpr std::uint16_t kLanguage = 0x0419;
constexpr std::uint16_t kCodePage = 0x04E3;

// The product version string has never followed the file version; readers of the
// block (and the About window's users) only ever see "FileVersion".
constexpr std::u16string_view kProductVersionText = u"" PINWELL_PRODUCT_VERSION_TEXT;

constexpr auto BuildProgramVersionInfo() {
    Writer<2048> w;
    const auto root = w.Open(u"VS_VERSION_INFO", kBinary);
    w.Dword(kFixedInfoSignature);
    w.Dword(kFixedInfoStructVersion);
    w.Dword(std::uint32_t{kMajor} << 16 | kMinor); // file version
    w.Dword(std::uint32_t{kPatch} << 16 | kBuild);
    w.Dword(std::uint32_t{kMajor} << 16 | kMinor); // product version
    w.Dword(std::uint32_t{kPatch} << 16 | kBuild);
    w.Dword(kFileFlagsMask);
    w.Dword(0); // file flags
    w.Dword(kOsWindows32);
    w.Dword(kFileTypeApp);
    w.Dword(0); // file subtype
    w.Dword(0); // file date, high and low
    w.Dword(0);
    w.EndValue(root);

    const auto stringFileInfo = w.Open(u"StringFileInfo", kText);
    const auto table = w.Open(TranslationKey(kLanguage, kCodePage).View(), kText);
    constexpr SmallText fileVersion = DottedVersion(kMajor, kMinor, kPatch, kBuild);
    w.String(u"CompanyName", u"");
    w.String(u"FileDescription", u"");
    w.String(u"FileVersion", fileVersion.View());
    w.String(u"InternalName", u"");
    w.String(u"LegalCopyright", u"");
    w.String(u"LegalTrademarks", u"");
    w.String(u"OriginalFilename", u"");
    w.String(u"ProductName", u"");
    w.String(u"ProductVersion", kProductVersionText);
    w.String(u"Comments", u"");
    w.Close(table);
    w.Close(stringFileInfo);

    const auto varFileInfo = w.Open(u"VarFileInfo", kText);
    const auto translation = w.Open(u"Translation", kBinary);
    w.Word(kLanguage);
    w.Word(kCodePage);
    w.EndValue(translation);
    w.Close(translation);
    w.Close(varFileInfo);

    w.Close(root);
    return w;
}

constexpr auto kWritten = BuildProgramVersionInfo();

} // namespace

// `used` and `retain` keep the block through the compiler and a linker that
// collects unreferenced sections: nothing in the program refers to it by name.
[[gnu::used, gnu::retain, gnu::section(".pinwell_version")]] alignas(
    4) extern const std::array<unsigned char, kWritten.Size()> ProgramVersionInfo =
    kWritten.Trimmed<kWritten.Size()>();

} // namespace pinwell::versioninfo
