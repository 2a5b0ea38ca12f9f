// The rate box's text: a rate, when there is one, lies within the scroll bar's range and is
// read back from its own text.
#include "FuzzSupport.h"
#include "key/WpmRate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const QString decimal = Fuzz::text(in, 4);
    const QString text = Fuzz::text(in, 256);
    const std::optional<int> rate = WpmRate::parse(text, decimal);
    if (!rate)
        return 0;
    Fuzz::require(*rate >= WpmRate::MinRate && *rate <= WpmRate::MaxRate, "a rate within 1 to 300");
    Fuzz::require(WpmRate::parse(WpmRate::text(*rate), decimal) == rate, "a rate's text reads back");
    Fuzz::require(WpmRate::DotTime(*rate) > 0, "a dot takes time");
    return 0;
}
