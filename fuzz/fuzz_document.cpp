// Documents as the main window opens them, plain or MRC. A plain document written back the
// way it was read reads back to the same text: saving loses no character and no line.
#include "FuzzSupport.h"
#include "doc/DocumentFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const bool mrc = in.ConsumeBool();
    const QString name = mrc ? QStringLiteral("doc.mrc") : QStringLiteral("doc.txt");
    const QString path = Fuzz::writeFile(name, Fuzz::bytes(in.ConsumeRemainingBytesAsString()));

    const DocumentFile::Content c = DocumentFile::read(path);
    Fuzz::require(c.status == DocumentFile::Content::Status::Read, "an ordinary file reads");
    const QString pane = DocumentFile::toPaneText(DocumentFile::paneTextForOpening(c.text, path));
    const QString fileText = DocumentFile::fileTextForSaving(pane, path);

    const QString copy = Fuzz::tempPath(QStringLiteral("copy.txt"));
    TextEncoding used = c.encoding;
    const QString written = mrc ? DocumentFile::write(copy, fileText, c.encoding, c.finalLineEnd, &used, c.lineEnd)
                                : DocumentFile::write(copy, c.text, c.encoding, c.finalLineEnd, &used, c.lineEnd);
    Fuzz::require(written.isEmpty(), "the copy is written");
    if (mrc)
        return 0;
    const DocumentFile::Content back = DocumentFile::read(copy);
    if (back.text != c.text || back.finalLineEnd != c.finalLineEnd) {
        fprintf(stderr, "read  [%s] final %d\nagain [%s] final %d\n", qPrintable(c.text), c.finalLineEnd,
                qPrintable(back.text), back.finalLineEnd);
        Fuzz::fail("a plain document saved unchanged reads back the same");
    }
    return 0;
}
