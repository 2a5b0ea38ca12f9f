// The language files' reader: any file, any section and key.
#include "FuzzSupport.h"
#include "platform/IniReader.h"

namespace
{

// True when every UTF-16 unit is below 0x80.
bool isAscii(const QString& s)
{
    for (const QChar c : s) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const QString section = Fuzz::text(in, 32);
    const QString key = Fuzz::text(in, 32);
    const QString path = Fuzz::writeFile(QStringLiteral("lang.ini"), Fuzz::bytes(in.ConsumeRemainingBytesAsString()));
    const IniReader reader;
    const QString value = reader.ReadString(section, key, path);
    // Case-blind matching is required only for ASCII names; case mapping elsewhere is not checked.
    if (isAscii(section) && isAscii(key))
        Fuzz::require(reader.ReadString(section.toUpper(), key.toLower(), path) == value,
                      "names match without regard to case");
    // An ordinary lookup, result unused, so well-formed names also meet arbitrary file contents.
    reader.ReadString(QStringLiteral("frmMain"), QStringLiteral("Title"), path);
    return 0;
}
