// Fuzz target: the text-to-value parser on arbitrary bytes, with the promises its callers
// rely on checked on every input.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "DateTime.h"
#include "TextFields.h"
#include "ValueParser.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const ParsedValue parsed = ParseValue(text);
    Require(parsed.valid == !parsed.value.IsNull());
    switch (parsed.value.Kind()) {
        case ValueKind::Empty:
        case ValueKind::Null:
        case ValueKind::Integer:
            break;
        case ValueKind::Real:
            Require(std::isfinite(parsed.value.RealValue()));
            break;
        case ValueKind::DateTime: {
            const double moment = parsed.value.RealValue();
            Require(moment >= EncodeDate(1900, 1, 1) && moment < EncodeDate(2201, 1, 1));
            break;
        }
        case ValueKind::Boolean:
        case ValueKind::Text:
            Require(false);
    }
    // Blanks around the text change nothing.
    Require(ParseValue(Trim(text)).value == parsed.value);

    const Value value = TextToValue(text);
    Require(!value.IsEmpty() && !value.IsNull());
    if (parsed.value.IsEmpty() || parsed.value.IsNull())
        Require(value == Value::Integer(0));
    else
        Require(value == parsed.value);
    return 0;
}
