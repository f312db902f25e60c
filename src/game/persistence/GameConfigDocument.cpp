#include "persistence/GameConfigDocument.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <sstream>
#include <type_traits>
#include <utility>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "persistence/GameConfigText.h"

// The base is initialised before the members, so the message is formatted from reason before the
// last initialiser moves it away.
GameConfigError::GameConfigError(int line, std::string reason)
    : GameError(fmt::format("line {0}: {1}", line, reason)), _line(line), _reason(std::move(reason)) {}

namespace GameConfigDocument {

namespace {

// ---- Byte-order marks -------------------------------------------------------------------------

// Writes `c` as UTF-8 at `out` and returns the end of what it wrote (at most four bytes). The
// decoders write into a string sized for the longest result and cut it once: appending byte by
// byte cost a sanitized build most of a UTF-16 document's reading.
char* AppendUtf8(char* out, char32_t c) {
    const auto put = [&out](char32_t byte) {
        *out++ = static_cast<char>(byte);
    };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
    return out;
}

// Put in place of a surrogate without its partner or a value beyond Unicode's range, so such text
// still decodes instead of stopping the read.
constexpr char32_t Replacement = 0xFFFD;

std::string FromUtf16(std::span<const std::uint8_t> bytes, bool bigEndian) {
    // A unit gives at most three bytes; a pair of surrogates, two units, four.
    std::string out(bytes.size() / 2 * 3, '\0');
    char* end = out.data();
    auto unit = [&](std::size_t i) -> char32_t {
        const char32_t first = bytes[i], second = bytes[i + 1];
        return bigEndian ? (first << 8) | second : first | (second << 8);
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
            char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                c = Replacement;
            }
        } else if (c >= 0xD800 && c < 0xE000) {
            c = Replacement;
        }
        end = AppendUtf8(end, c);
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

std::string FromUtf32(std::span<const std::uint8_t> bytes, bool bigEndian) {
    // Four bytes give at most four.
    std::string out(bytes.size() / 4 * 4, '\0');
    char* end = out.data();
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        const char32_t b0 = bytes[i], b1 = bytes[i + 1], b2 = bytes[i + 2], b3 = bytes[i + 3];
        char32_t c =
            bigEndian ? (b0 << 24) | (b1 << 16) | (b2 << 8) | b3 : b0 | (b1 << 8) | (b2 << 16) | (b3 << 24);
        end = AppendUtf8(end, c > 0x10FFFF || (c >= 0xD800 && c < 0xE000) ? Replacement : c);
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> mark) {
    // The size is compared first, since std::equal would otherwise read past the end of a document
    // shorter than the mark.
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

std::string_view AsText(std::span<const std::uint8_t> bytes) {
    // Copies nothing: the view is good only as long as the caller's bytes are.
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The document as UTF-8 text, whatever byte-order mark it starts with. UTF-8 is read where it lies
// (a big world's document runs to megabytes); UTF-16 and UTF-32 are decoded into `decoded`.
std::string_view DecodeText(std::span<const std::uint8_t> bytes, std::string& decoded) {
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) {
        return AsText(bytes.subspan(3));
    }
    // Has to be tested before the UTF-16 mark 0xFF 0xFE, which is the beginning of this one; the
    // other way round, little-endian UTF-32 would be decoded as UTF-16.
    if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) {
        decoded = FromUtf32(bytes.subspan(4), false);
    } else if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) {
        decoded = FromUtf32(bytes.subspan(4), true);
    } else if (StartsWith(bytes, {0xFF, 0xFE})) {
        decoded = FromUtf16(bytes.subspan(2), false);
    } else if (StartsWith(bytes, {0xFE, 0xFF})) {
        decoded = FromUtf16(bytes.subspan(2), true);
    } else {
        return AsText(bytes);
    }
    // The view points into the caller's string, which must therefore live until parsing is over.
    return decoded;
}

// A position or a direction is an element of its own with X, Y and Z. Vec3 belongs to the engine,
// so its table is kept here; every other record carries its own (GameConfig.h).
struct Vec3Table {
    template <typename Self, typename Io> static void Fields(Self& v, Io& io) {
        io.Field("X", v.x);
        io.Field("Y", v.y);
        io.Field("Z", v.z);
    }
};

// Runs the record's table: reading and writing both walk it, so the two cannot drift apart.
template <typename R, typename Io> void WalkFields(R& record, Io& io) {
    if constexpr (std::is_same_v<std::remove_const_t<R>, Vec3>) {
        Vec3Table::Fields(record, io);
    } else {
        std::remove_const_t<R>::Fields(record, io);
    }
}

// ---- Reading ----------------------------------------------------------------------------------

// Where each line starts, to turn a parser offset into a line number. Found at the first question:
// a document that reads without a note or an error never needs it, and a big one is megabytes.
class LineIndex {
public:
    explicit LineIndex(std::string_view text) : _text(text) {}
    int LineOf(std::ptrdiff_t offset) const {
        // pugixml reports a negative offset for a node whose place it cannot tell.
        if (offset < 0) {
            return 1;
        }
        if (_starts.empty()) {
            FindStarts();
        }
        auto after = std::upper_bound(_starts.begin(), _starts.end(), static_cast<std::size_t>(offset));
        return static_cast<int>(after - _starts.begin());
    }

private:
    // A line ends at a line feed, or at a carriage return with none after it. memchr jumps from
    // one to the next: a sanitized build (the fuzz targets) runs it at full speed, where a loop
    // over every character cost a refused document a quarter of its reading.
    void FindStarts() const {
        _starts.push_back(0);
        if (_text.empty()) {
            return;
        }
        const char* const begin = _text.data();
        const char* const end = begin + _text.size();
        const auto next = [end](const char* from, char c) {
            return static_cast<const char*>(std::memchr(from, c, static_cast<std::size_t>(end - from)));
        };
        const auto after = [begin](const char* p) {
            return static_cast<std::size_t>(p - begin) + 1;
        };
        for (const char* p = next(begin, '\n'); p; p = next(p + 1, '\n')) {
            _starts.push_back(after(p));
        }
        std::vector<std::size_t> alone;
        for (const char* p = next(begin, '\r'); p; p = next(p + 1, '\r')) {
            if (p + 1 == end || p[1] != '\n') {
                alone.push_back(after(p));
            }
        }
        if (!alone.empty()) {
            std::vector<std::size_t> all(_starts.size() + alone.size());
            std::merge(_starts.begin(), _starts.end(), alone.begin(), alone.end(), all.begin());
            _starts = std::move(all);
        }
    }

    std::string_view _text;
    mutable std::vector<std::size_t> _starts;
};

class Reader {
public:
    // Both arguments are kept by address and must outlive the reader. A null ignored means that no
    // notes are collected.
    Reader(const LineIndex& lines, std::vector<GameConfigNote>* ignored) : _lines(lines), _ignored(ignored) {}

    int Line(pugi::xml_node node) const { return _lines.LineOf(node.offset_debug()); }

    // Fills the record from the element's children, in whatever order they come.
    template <typename T> void Read(pugi::xml_node element, T& record) {
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            FieldMatch match{*this, child, child.name()};
            WalkFields(record, match);
            if (!match.found) {
                Ignore(child, element);
            }
        }
    }

private:
    // Offered every field of a record; takes the one named like its element.
    struct FieldMatch {
        Reader& reader;
        pugi::xml_node child;
        // Measured once: every field of the record is compared with it.
        std::string_view childName;
        bool found = false;

        bool Is(std::string_view name) {
            if (found || name != childName) {
                return false;
            }
            found = true;
            return true;
        }
        template <typename T> void Field(std::string_view name, T& field) {
            if (Is(name)) {
                reader.ReadField(child, field);
            }
        }
        // An empty list reads as one the document left out.
        template <typename T>
        void List(std::string_view name, std::vector<T>& items, std::string_view itemName,
                  EmptyList /*empty*/ = EmptyList::Written) {
            if (Is(name)) {
                reader.ReadList(child, itemName, items);
            }
        }
    };

    template <typename T> void ReadField(pugi::xml_node node, T& field) {
        if constexpr (std::is_same_v<T, int>) {
            Value(node, field, GameConfigText::ParseInt, "an integer");
        } else if constexpr (std::is_same_v<T, std::optional<int>>) {
            int value = 0;
            if (Value(node, value, GameConfigText::ParseInt, "an integer")) {
                field = value;
            }
        } else if constexpr (std::is_same_v<T, float>) {
            Value(node, field, GameConfigText::ParseFloat, "a number");
        } else if constexpr (std::is_same_v<T, bool>) {
            Value(node, field, GameConfigText::ParseBool, "true, false, 1 or 0");
        } else {
            Read(node, field);
        }
    }

    template <typename T>
    void ReadList(pugi::xml_node wrapper, std::string_view itemName, std::vector<T>& items) {
        for (pugi::xml_node child = wrapper.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            if (itemName != child.name()) {
                Ignore(child, wrapper);
                continue;
            }
            // The item is added before it is read, so an empty item element still yields a record
            // of start values. The reference stays valid because the nested read touches only the
            // item's own members, not this vector.
            Read(child, items.emplace_back());
        }
    }

    // Every text and CDATA child in order: a comment or a CDATA section splits a value's text into
    // several children, and "-2<!--c-->.5" is -2.5, not the -2 before the comment.
    static std::string WholeText(pugi::xml_node node) {
        std::string text;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                text += child.value();
            }
        }
        return text;
    }

    // False when the element is empty and the target keeps its start value.
    template <typename T, typename Parse>
    bool Value(pugi::xml_node node, T& target, Parse parse, std::string_view typeName) {
        const std::string text = WholeText(node);
        if (GameConfigText::Trim(text).empty()) {
            // An empty element keeps the start value, like a missing one.
            return false;
        }
        auto value = parse(text);
        if (!value) {
            throw GameConfigError(Line(node), fmt::format("{0}/{1} is '{2}', not {3}", node.parent().name(),
                                                          node.name(), GameConfigText::Trim(text), typeName));
        }
        target = *value;
        return true;
    }

    void Ignore(pugi::xml_node child, pugi::xml_node parent) {
        // The children of an ignored element are not visited, so a whole unknown subtree gives one
        // note. Without a list to fill, the line lookup is saved as well.
        if (_ignored) {
            _ignored->push_back({Line(child), fmt::format("unknown element {0} in {1} is ignored",
                                                          child.name(), parent.name())});
        }
    }

    const LineIndex& _lines;
    std::vector<GameConfigNote>* _ignored;
};

// ---- Writing ----------------------------------------------------------------------------------

// Appends one child element per field, in table order.
struct Writer {
    pugi::xml_node parent;

    void Put(const char* name, const std::string& text) {
        parent.append_child(name).text().set(text.c_str());
    }
    template <typename T> void Field(const char* name, const T& value) {
        if constexpr (std::is_same_v<T, int>) {
            Put(name, GameConfigText::FormatInt(value));
        } else if constexpr (std::is_same_v<T, std::optional<int>>) {
            // An unset value is left out.
            if (value) {
                Field(name, *value);
            }
        } else if constexpr (std::is_same_v<T, float>) {
            Put(name, GameConfigText::FormatFloat(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            Put(name, GameConfigText::FormatBool(value));
        } else {
            Writer inner{parent.append_child(name)};
            WalkFields(value, inner);
        }
    }
    // An empty list is an empty wrapper element, or nothing where the table leaves it out.
    template <typename T>
    void List(const char* name, const std::vector<T>& items, const char* itemName,
              EmptyList empty = EmptyList::Written) {
        if (items.empty() && empty == EmptyList::LeftOut) {
            return;
        }
        pugi::xml_node wrapper = parent.append_child(name);
        for (const T& item : items) {
            Writer inner{wrapper.append_child(itemName)};
            WalkFields(item, inner);
        }
    }
};

} // namespace

GameConfig Parse(std::span<const std::uint8_t> bytes, std::vector<GameConfigNote>* ignored) {
    // Declared here because the decoded view may point into it while the other overload parses.
    std::string decoded;
    return Parse(DecodeText(bytes, decoded), ignored);
}

GameConfig Parse(std::string_view utf8, std::vector<GameConfigNote>* ignored) {
    LineIndex lines(utf8);
    pugi::xml_document document;
    // load_buffer parses a copy of its own, so utf8 stays intact for the line index. Fixing the
    // encoding stops pugixml from guessing and keeps its offsets in bytes of that same text.
    pugi::xml_parse_result parsed =
        document.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        throw GameConfigError(lines.LineOf(parsed.offset), parsed.description());
    }
    Reader reader(lines, ignored);
    pugi::xml_node root = document.document_element();
    // pugixml accepts several top-level elements, so a second root has to be refused here;
    // otherwise its content would be dropped silently.
    for (pugi::xml_node other = root.next_sibling(); other; other = other.next_sibling()) {
        if (other.type() == pugi::node_element) {
            throw GameConfigError(reader.Line(other), fmt::format("a second root element {0}", other.name()));
        }
    }
    // Attributes are not looked at anywhere, so the namespace declarations that Format writes
    // bring no notes.
    if (std::string_view(root.name()) != "GameConfig") {
        throw GameConfigError(reader.Line(root),
                              fmt::format("the root element is {0}, not GameConfig", root.name()));
    }
    GameConfig config;
    reader.Read(root, config);
    return config;
}

std::string Format(const GameConfig& config) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = document.append_child("GameConfig");
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    Writer writer{root};
    WalkFields(config, writer);

    std::ostringstream out;
    document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

} // namespace GameConfigDocument
