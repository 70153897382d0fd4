#include "engine/core/JsonErrorText.h"

namespace engine {

namespace {

// The quoted part after `marker` in `what` ("... last read: 'xyz'" -> xyz), or empty.
std::string_view Quoted(std::string_view what, std::string_view marker) {
    const auto at = what.find(marker);
    if (at == std::string_view::npos) return {};
    const auto start = at + marker.size();
    const auto end = what.find('\'', start);
    return end == std::string_view::npos ? what.substr(start) : what.substr(start, end - start);
}

// Printable ASCII only and short: a file's raw bytes never reach the log as they are.
std::string Printable(std::string_view raw) {
    std::string out;
    for (char c : raw) {
        if (out.size() >= 24) {
            out += "...";
            break;
        }
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return out;
}

std::string Reason(std::string_view what) {
    if (what.find("number overflow") != std::string_view::npos) {
        return "the number " + Printable(Quoted(what, "parsing '")) + " is too large";
    }
    if (what.find("ill-formed UTF-8") != std::string_view::npos ||
        what.find("invalid UTF-8") != std::string_view::npos) {
        return "text that is not valid UTF-8";
    }
    if (what.find("control character") != std::string_view::npos) {
        return "a control character inside a string";
    }
    if (what.find("unexpected end of input") != std::string_view::npos ||
        what.find("unexpected end") != std::string_view::npos) {
        return "the text ends before the JSON value is complete";
    }
    if (what.find("empty input") != std::string_view::npos) return "the file is empty";
    std::string_view last = Quoted(what, "last read: '");
    // The lexer's "last read" holds the whole token; the offending part is its end.
    if (last.size() > 16) last = last.substr(last.size() - 16);
    if (last.empty()) return "not valid JSON";
    return "unexpected text near \"" + Printable(last) + "\"";
}

}  // namespace

std::string LineAndColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string JsonErrorText(std::string_view what, std::string_view text, std::size_t byte) {
    std::size_t offset = byte > 0 ? byte - 1 : 0;
    if (byte == 0) {
        // A number overflow names the token but not its place: find the token in the text.
        const std::string_view token = Quoted(what, "parsing '");
        const auto at = token.empty() ? std::string_view::npos : text.find(token);
        offset = at == std::string_view::npos ? text.size() : at;
    }
    return LineAndColumn(text, offset) + ": " + Reason(what);
}

}  // namespace engine
