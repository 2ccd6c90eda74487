#include "PageChecks.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

bool IsVoidElement(const std::string& name) {
    return name == "meta" || name == "br" || name == "hr" || name == "img" || name == "link";
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::string TagBalanceProblem(std::string_view html) {
    std::vector<std::string> open;
    size_t at = 0;
    while ((at = html.find('<', at)) != std::string_view::npos) {
        if (html.substr(at, 4) == "<!--") {
            at = html.find("-->", at);
            if (at == std::string_view::npos) return "comment not closed";
            continue;
        }
        if (html.substr(at, 2) == "<!") {  // DOCTYPE
            at = html.find('>', at);
            if (at == std::string_view::npos) return "declaration not closed";
            continue;
        }
        const bool closing = html.substr(at, 2) == "</";
        size_t nameStart = at + (closing ? 2 : 1);
        size_t nameEnd = nameStart;
        while (nameEnd < html.size() && (std::isalnum(static_cast<unsigned char>(html[nameEnd]))))
            ++nameEnd;
        if (nameEnd == nameStart) return "a bare '<' at " + std::to_string(at);
        const std::string name(html.substr(nameStart, nameEnd - nameStart));
        // Find the tag's end, stepping over quoted attribute values.
        size_t end = nameEnd;
        char quote = 0;
        for (; end < html.size(); ++end) {
            if (quote) {
                if (html[end] == quote) quote = 0;
            } else if (html[end] == '"' || html[end] == '\'') {
                quote = html[end];
            } else if (html[end] == '>') {
                break;
            } else if (html[end] == '<') {
                return "'<' inside the tag " + name;
            }
        }
        if (end == html.size()) return "tag " + name + " not ended";
        const bool selfClosing = html[end - 1] == '/';
        at = end + 1;
        if (closing) {
            if (open.empty() || open.back() != name)
                return "</" + name + "> closes " + (open.empty() ? "nothing" : open.back());
            open.pop_back();
        } else if (!selfClosing && !IsVoidElement(name)) {
            open.push_back(name);
            if (name == "style") {
                at = html.find("</style>", at);
                if (at == std::string_view::npos) return "style not closed";
            }
        }
    }
    if (!open.empty()) return "<" + open.back() + "> not closed";
    return {};
}

std::string OutsideReference(std::string_view html) {
    const std::string lower = Lower(html);
    for (const char* pattern :
         {"http:", "https:", "ftp:", "file:", "\"//", "'//", "src=", "href=", "@import",
          "@font-face", "<script", "<link", "<iframe", "<object", "<embed", "<img", "javascript:"})
        if (lower.find(pattern) != std::string::npos) return pattern;
    for (size_t at = lower.find("url("); at != std::string::npos; at = lower.find("url(", at + 1))
        if (lower.compare(at, 5, "url(#") != 0) return std::string(lower.substr(at, 20));
    return {};
}

size_t Occurrences(std::string_view text, std::string_view part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}
