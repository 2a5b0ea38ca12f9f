// MRC timing text: any text encodes and decodes without harm, and a pane text of signs,
// spaces and line feeds comes back exactly from its file form.
#include "FuzzSupport.h"
#include "doc/MrcCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const std::string raw = in.ConsumeRandomLengthString(4096);
    QString pane;
    pane.reserve(static_cast<qsizetype>(raw.size()));
    for (const char b : raw) {
        // Mostly spaces, so long runs of them come up.
        static constexpr char16_t kAlphabet[] = u"..--    \n      ";
        pane.append(QChar(kAlphabet[static_cast<unsigned char>(b) % 15]));
    }
    const QString file = EncodeMrc(pane);
    if (DecodeMrc(file) != pane) {
        fprintf(stderr, "pane [%s]\nfile [%s]\n", qPrintable(pane), qPrintable(file));
        Fuzz::fail("DecodeMrc(EncodeMrc(pane)) == pane");
    }

    const QString any = Fuzz::restAsText(in);
    DecodeMrc(EncodeMrc(any));
    DecodeMrc(any);
    return 0;
}
