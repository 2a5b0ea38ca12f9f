// The command line: any arguments are a service switch, a terminal answer or a document.
#include "FuzzSupport.h"
#include "app/core/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    QStringList arguments;
    // At most 16 arguments of up to 64 units, each UTF-8 or raw UTF-16, until the input runs out.
    while (in.remaining_bytes() > 0 && arguments.size() < 16)
        arguments.append(Fuzz::text(in, 64));
    const QString line = CommandLine::join(arguments);
    const CommandLine::Switch s = CommandLine::classify(line);
    const QString path = CommandLine::documentPath(line);
    Fuzz::require(!path.contains(u'"'), "no quote in a document's name");
    if (s != CommandLine::Switch::None)
        Fuzz::require(!line.contains(u' ') && (line.startsWith(u'/') || line.startsWith(u'-')), "a switch is one word");
    // Results are ignored; these calls run only so crashes and sanitizer reports surface.
    CommandLine::holdsWildcard(path);
    CommandLine::terminalAnswer(line, Version{});
    return 0;
}
