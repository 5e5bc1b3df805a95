/*
 * Turns the arguments into a TRenderOptions, or into a message about the first problem found.
 * ParseRenderOptions walks the arguments once, checks each option's value on the spot and sets
 * aside everything that is not an option. What is missing or does not go together is judged only
 * after that walk, so options and positional arguments may be mixed in any order. When an option
 * is repeated, the last value counts.
 */
#include "tools/skinrender/SkinRenderOptions.h"

#include <charconv>

#include "foundation/Text.h"

namespace lx::skinrender {

const char kUsage[] =
    "usage: skinrender SKIN_FOLDER ITEM[(PART)] [--state normal|hot|pressed|disabled|extra] [--frame N]\n"
    "                  --size WxH [--dpi 96|144] -o OUT.png\n"
    "       skinrender SKIN_FOLDER --sheet [--dpi 96|144] -o OUT.png\n";

namespace {

// In the order of TStateName, because the parser casts an index of this table to that type;
// StateLabel uses the same indexes for state numbers.
constexpr const char16_t* kStateNames[] = {u"normal", u"hot", u"pressed", u"disabled", u"extra"};

// A whole non-negative decimal number below 100000.
std::optional<int> Number(std::u16string_view text) {
    const std::string ascii = Utf16ToUtf8(text);
    int value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // from_chars stops at the first character that is no digit and still reports success, so the
    // test of end is what refuses "12px". It also accepts a minus sign, hence the test for
    // negative values.
    if (ascii.empty() || error != std::errc() || end != ascii.data() + ascii.size() || value < 0 || value >= 100000)
        return std::nullopt;
    return value;
}

// "Name" or "Name(part)".
bool ParseItem(const std::u16string& text, TRenderOptions& options) {
    const std::size_t open = text.find(u'(');
    if (open == std::u16string::npos) {
        options.Item = text;
        return !text.empty();
    }
    // Refuses "(3)", which has no name, and "Edge(3)x". A text ending in "(" fails here too, so
    // the length computed below cannot go under zero.
    if (open == 0 || text.back() != u')') return false;
    options.Item = text.substr(0, open);
    // In "Edge(12)" open is 4 and the size 8, so 8 - 4 - 2 = 2 characters are read from index 5.
    // "Edge()" gives an empty text, which Number refuses.
    options.Part = Number(std::u16string_view(text).substr(open + 1, text.size() - open - 2));
    return options.Part.has_value();
}

std::optional<TSize> ParseSize(const std::u16string& text) {
    // Splits at the first x only: "10x20x30" leaves "20x30" for the height, which Number refuses.
    const std::size_t x = text.find_first_of(u"xX");
    if (x == std::u16string::npos) return std::nullopt;
    const auto width = Number(std::u16string_view(text).substr(0, x));
    const auto height = Number(std::u16string_view(text).substr(x + 1));
    if (!width || !height || *width == 0 || *height == 0 || *width > 8192 || *height > 8192) return std::nullopt;
    return TSize{*width, *height};
}

}  // namespace

std::variant<TRenderOptions, std::string> ParseRenderOptions(const std::vector<std::u16string>& args) {
    TRenderOptions options;
    std::vector<std::u16string> positional;
    // The options have usable defaults, so their values cannot show whether they were given; the
    // checks after the loop need to know that.
    bool sizeGiven = false, stateGiven = false, frameGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::u16string& arg = args[i];
        // Takes the next argument and advances i, so the loop does not look at it again. It does
        // so even when that argument begins with "-": in "--state --sheet" the second word is read
        // as a state name and refused. Null means the option was the last argument.
        const auto value = [&]() -> const std::u16string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (arg == u"--sheet") {
            options.Sheet = true;
        } else if (arg == u"--state") {
            const std::u16string* name = value();
            bool known = false;
            // With no value the loop does not run and known stays false, so a missing name and an
            // unknown one get the same message.
            for (int s = 0; name && s < 5; ++s) {
                if (*name == kStateNames[s]) {
                    options.State = static_cast<TStateName>(s);
                    known = true;
                }
            }
            if (!known) return std::string("--state takes normal, hot, pressed, disabled or extra");
            stateGiven = true;
        } else if (arg == u"--frame") {
            const std::u16string* text = value();
            const auto frame = text ? Number(*text) : std::nullopt;
            if (!frame) return std::string("--frame takes a frame number from 0");
            options.Frame = *frame;
            frameGiven = true;
        } else if (arg == u"--size") {
            const std::u16string* text = value();
            const auto size = text ? ParseSize(*text) : std::nullopt;
            if (!size) return std::string("--size takes WIDTHxHEIGHT, each from 1 to 8192");
            options.Size = *size;
            sizeGiven = true;
        } else if (arg == u"--dpi") {
            const std::u16string* text = value();
            const auto dpi = text ? Number(*text) : std::nullopt;
            if (!dpi || (*dpi != 96 && *dpi != 144)) return std::string("--dpi takes 96 or 144");
            options.Dpi = *dpi;
        } else if (arg == u"-o") {
            const std::u16string* path = value();
            if (!path || path->empty()) return std::string("-o takes the path of the PNG file to write");
            options.Output = *path;
        } else if (arg.size() > 1 && arg[0] == u'-') {
            return "unknown option " + Utf16ToUtf8(arg);
        } else {
            positional.push_back(arg);
        }
    }

    if (positional.empty()) return std::string("the skin folder is missing");
    options.SkinFolder = positional[0];
    if (options.Output.empty()) return std::string("-o OUT.png is missing");
    if (options.Sheet) {
        // --dpi is not among the conflicts, since it applies to a sheet as well as to a single
        // state.
        if (positional.size() > 1 || sizeGiven || stateGiven || frameGiven)
            return std::string("--sheet draws every item: it takes no item, --size, --state or --frame");
        return options;
    }
    if (positional.size() != 2)
        return std::string(positional.size() < 2 ? "the item is missing" : "too many arguments");
    // Runs after the count check, which guarantees that positional[1] exists.
    if (!ParseItem(positional[1], options)) return std::string("the item is written NAME or NAME(PART NUMBER)");
    if (!sizeGiven) return std::string("--size WxH is missing");
    return options;
}

std::u16string StateLabel(int index) {
    // Numbers outside the table, negative ones included, fall through to the numbered form.
    if (index >= 0 && index < 5) return kStateNames[index];
    return u"state " + Utf8ToUtf16(std::to_string(index));
}

}  // namespace lx::skinrender
