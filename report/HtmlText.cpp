// Escaping for the report's HTML: markup characters become entities, and control bytes that
// a damaged recording may hold show as the replacement character: no text of a file can
// change the page.
#include "HtmlText.h"

namespace report {

std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                if ((byte < 0x20 && c != '\t') || byte == 0x7F)
                    out += "&#xFFFD;";
                else
                    out += c;
        }
    }
    return out;
}

}  // namespace report
