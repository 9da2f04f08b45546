/*
 * Turns a recorded game into text and reads such text back, refusing what is incomplete, altered
 * or out of range. ToText writes a header line, the starting state, stored settings and variables,
 * the frames, a summary and at the end a checksum over all lines above it. ReadFile passes a
 * file's content to Parse, which checks size, header, format version, ending and checksum in that
 * order before ParseChecked looks at the values. Frames are stored as changes against the frame
 * before, so their lines have a meaning only when read in order. Floating-point values travel as
 * hex bit patterns, which avoids decimal rounding.
 */
#include "content/replay/Replay.h"

#include <fmt/format.h>

#include <cstring>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/platform/TextFile.h"

namespace content {

namespace {

// Both mask functions and the reader's check of unknown keys depend on this count, so a longer key
// list changes which masks are accepted.
constexpr size_t c_KeyCount = static_cast<size_t>(engine::Key::Count);
static_assert(c_KeyCount <= 64, "the keys of a frame are written as one 64-bit mask");

// Bit i stands for the key with the enum value i: keys 0 and 3 give binary 1001, written as 9.
// Reordering the enum would therefore change what an existing recording presses.
uint64_t KeyMask(const std::array<bool, c_KeyCount>& keys) {
    uint64_t mask = 0;
    for (size_t i = 0; i < c_KeyCount; ++i)
        if (keys[i]) mask |= uint64_t{1} << i;
    return mask;
}

// Overwrites the whole array, so a key whose bit is 0 is released.
void SetKeys(std::array<bool, c_KeyCount>& keys, uint64_t mask) {
    for (size_t i = 0; i < c_KeyCount; ++i) keys[i] = (mask >> i) & 1u;
}

// Packs the three states into bits 0 to 2, so a pointer pressed and held in the same frame gives 1
// + 4 = 5. ReadFrame takes the same bits apart.
unsigned PointerFlags(const engine::InputFeed& feed) {
    return (feed.pointerPressed ? 1u : 0u) | (feed.pointerReleased ? 2u : 0u) | (feed.pointerHeld ? 4u : 0u);
}

// The bits of a number as another type of the same size (the browser build's library has no
// std::bit_cast yet).
template <class To, class From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    // Copying the bytes avoids reading an object through a pointer of another type, which is
    // undefined behaviour.
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// Comparing bits instead of values tells 0.0 from -0.0 and lets a NaN equal itself, so a change is
// noticed exactly when the written digits would differ.
uint32_t Bits(float value) { return BitCast<uint32_t>(value); }
uint64_t Bits(double value) { return BitCast<uint64_t>(value); }

// Settings keys and texts are written without spaces or line breaks: every byte outside the
// printable ASCII range, the space and '%' become %XX.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte such as 0xC3 would be negative and slip past the 0x7f test
        // without this cast. As '%' is escaped too, "a b%" becomes "a%20b%25" and Unescape can
        // take each '%' for the start of an escape.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f || c == '%')
            out += fmt::format("%{:02X}", byte);
        else
            out += c;
    }
    return out;
}

// Writes one run of equal frames: the repeat count, then a lettered word for each value that
// differs from the last frame of the run before. Three frames of 0.5 s with keys 0 and 3 held,
// after a frame that had another duration and no keys but was otherwise equal, give "3 d3f000000
// k9". The letters must match the cases in ReadFrame.
std::string FrameLine(const ReplayFrame& frame, const ReplayFrame& previous, size_t repeat) {
    std::string line = std::to_string(repeat);
    if (Bits(frame.duration) != Bits(previous.duration)) line += fmt::format(" d{:08x}", Bits(frame.duration));
    if (PointerFlags(frame.feed) != PointerFlags(previous.feed)) line += fmt::format(" p{:x}", PointerFlags(frame.feed));
    if (Bits(frame.feed.pointerPosition.x) != Bits(previous.feed.pointerPosition.x))
        line += fmt::format(" x{:08x}", Bits(frame.feed.pointerPosition.x));
    if (Bits(frame.feed.pointerPosition.y) != Bits(previous.feed.pointerPosition.y))
        line += fmt::format(" y{:08x}", Bits(frame.feed.pointerPosition.y));
    if (KeyMask(frame.feed.keysHeld) != KeyMask(previous.feed.keysHeld))
        line += fmt::format(" k{:x}", KeyMask(frame.feed.keysHeld));
    if (KeyMask(frame.feed.keysPressed) != KeyMask(previous.feed.keysPressed))
        line += fmt::format(" n{:x}", KeyMask(frame.feed.keysPressed));
    if (Bits(frame.feed.stick.x) != Bits(previous.feed.stick.x)) line += fmt::format(" u{:08x}", Bits(frame.feed.stick.x));
    if (Bits(frame.feed.stick.y) != Bits(previous.feed.stick.y)) line += fmt::format(" v{:08x}", Bits(frame.feed.stick.y));
    if (frame.touchPointer != previous.touchPointer) line += frame.touchPointer ? " m1" : " m0";
    if (frame.applicationPauses != previous.applicationPauses) line += fmt::format(" a{}", frame.applicationPauses);
    line += '\n';
    return line;
}

// Reads the lines of a replay one by one, each split into words at single spaces.
class LineReader {
public:
    // Keeps only a view, and the lines and words are views into the same text, so the text must
    // outlive the reader and whatever is taken from it.
    explicit LineReader(std::string_view text) : text_(text) {}

    // Returns false at the end of the text and then leaves the last line and its words in place.
    // ParseChecked relies on this: when a line is missing, the next Expect still sees the old
    // words and refuses them by name.
    bool Next() {
        if (pos_ >= text_.size()) return false;
        const size_t end = text_.find('\n', pos_);
        line_ = text_.substr(pos_, end - pos_);
        // A final line break starts no further line: "a\n" holds one line, and pos_ then equals
        // the size.
        pos_ = end == std::string_view::npos ? text_.size() : end + 1;
        ++number_;
        words_.clear();
        size_t start = 0;
        // The <= lets an empty line give one empty word and a trailing space a last empty word.
        // Doubled spaces also give an empty word, so stray spaces show up in the word count or as
        // a bad value instead of being skipped.
        while (start <= line_.size()) {
            const size_t space = line_.find(' ', start);
            words_.push_back(line_.substr(start, space - start));
            if (space == std::string_view::npos) break;
            start = space + 1;
        }
        return true;
    }
    std::string_view Line() const { return line_; }
    // The next call of Next() refills this vector, so a reference to it then shows the new line.
    const std::vector<std::string_view>& Words() const { return words_; }
    // Counts from 1, as an editor does; it is used in the messages.
    size_t Number() const { return number_; }

private:
    std::string_view text_;
    size_t pos_ = 0;
    size_t number_ = 0;
    std::string_view line_;
    std::vector<std::string_view> words_;
};

// A fault in the lines under the checksum: the file was written by something else than the game.
struct Damage {
    // Completes the sentence "it is damaged: ..." that Parse builds.
    std::string what;
};

// Accepts a word only if the number takes up all of it: "12x" stops at the x and is refused, as
// are an empty word, a leading space or '+', and a value too large for T. A minus sign passes only
// for signed types.
template <class T>
T Number(std::string_view word, int base, const char* what) {
    T value{};
    const auto [rest, ec] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    if (word.empty() || ec != std::errc() || rest != word.data() + word.size()) throw Damage{fmt::format("{} is not a number", what)};
    return value;
}

// Takes the digits of Bits(float) back, so "3f800000" is 1.0. The length must be exactly 8 because
// the writer pads with zeros. Infinity and NaN are refused here, so the callers' range checks deal
// with ordinary numbers only.
float FloatBits(std::string_view word, const char* what) {
    if (word.size() != 8) throw Damage{fmt::format("{} is not 8 hex digits", what)};
    const float value = BitCast<float>(Number<uint32_t>(word, 16, what));
    if (!std::isfinite(value)) throw Damage{fmt::format("{} is not a finite number", what)};
    return value;
}

// The same for 16 digits, but for times and carries, so negative values are refused as well.
double DoubleBits(std::string_view word, const char* what) {
    if (word.size() != 16) throw Damage{fmt::format("{} is not 16 hex digits", what)};
    const double value = BitCast<double>(Number<uint64_t>(word, 16, what));
    if (!std::isfinite(value) || value < 0.0) throw Damage{fmt::format("{} is not a time", what)};
    return value;
}

std::string Unescape(std::string_view text, const char* what) {
    // An escaped byte takes three characters, so a text within the limit can't be longer than
    // this. Settings names and values are measured again after unescaping, since a text without
    // escapes could still be up to three times too long.
    if (text.size() > Replay::c_MaxTextBytes * 3) throw Damage{fmt::format("{} is too long", what)};
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be there: in "%4" the index 0 + 2 reaches the size 2 and is refused,
        // while "%41" passes and gives 'A'.
        if (i + 2 >= text.size()) throw Damage{fmt::format("{} has a cut escape", what)};
        out += static_cast<char>(Number<unsigned>(text.substr(i + 1, 2), 16, what));
        i += 2;
    }
    return out;
}

// The count includes the name itself, so Expect(lines, "clock", 5) asks for the name and four
// values. The message therefore subtracts one.
void Expect(const LineReader& lines, std::string_view name, size_t words) {
    const auto& w = lines.Words();
    if (w.empty() || w.front() != name || w.size() != words)
        throw Damage{fmt::format("line {} should be \"{}\" with {} value(s)", lines.Number(), name, words - 1)};
}

// Changes the frame in place: on entry it holds the frame of the line before, and a duration,
// pointer, stick or key set without a word on this line keeps its old value. The words may come in
// any order, and if a letter appears twice the later one wins.
void ReadFrame(const LineReader& lines, ReplayFrame& frame, size_t& repeat) {
    const auto& words = lines.Words();
    repeat = Number<size_t>(words.front(), 10, "a frame's repeat count");
    // The writer's runs have at least one frame. A count of 0 would also add nothing and let the
    // caller's loop read on without getting nearer its end.
    if (repeat == 0) throw Damage{"a frame repeated 0 times"};
    frame.applicationPauses = 0;
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string_view word = words[i];
        // A word needs its letter and at least one character of value; this also catches the empty
        // word that a doubled space leaves.
        if (word.size() < 2) throw Damage{fmt::format("\"{}\" is not a frame's value", word)};
        const std::string_view value = word.substr(1);
        switch (word.front()) {
            case 'd': {
                frame.duration = FloatBits(value, "a frame's duration");
                if (frame.duration < 0.0f || frame.duration > 1.0f)
                    throw Damage{fmt::format("a frame of {} s", frame.duration)};
                break;
            }
            case 'p': {
                const unsigned flags = Number<unsigned>(value, 16, "the pointer's state");
                if (flags > 7) throw Damage{"the pointer's state is out of range"};
                frame.feed.pointerPressed = flags & 1u;
                frame.feed.pointerReleased = flags & 2u;
                frame.feed.pointerHeld = flags & 4u;
                break;
            }
            case 'x': frame.feed.pointerPosition.x = FloatBits(value, "the pointer's x"); break;
            case 'y': frame.feed.pointerPosition.y = FloatBits(value, "the pointer's y"); break;
            case 'u':
            case 'v': {
                const float tilt = FloatBits(value, "the stick's tilt");
                if (!(tilt >= -1.0f && tilt <= 1.0f)) throw Damage{fmt::format("a stick tilted {}", tilt)};
                (word.front() == 'u' ? frame.feed.stick.x : frame.feed.stick.y) = tilt;
                break;
            }
            case 'k':
            case 'n': {
                const uint64_t mask = Number<uint64_t>(value, 16, "a key mask");
                // Bits beyond the last key would otherwise be dropped silently by SetKeys. The
                // first test keeps the shift below 64, as shifting a 64-bit number by 64 is
                // undefined.
                if (c_KeyCount < 64 && (mask >> c_KeyCount) != 0)
                    throw Damage{"a key this game does not have"};
                SetKeys(word.front() == 'k' ? frame.feed.keysHeld : frame.feed.keysPressed, mask);
                break;
            }
            case 'm': {
                if (value != "0" && value != "1") throw Damage{"the pointer kind is not 0 or 1"};
                frame.touchPointer = value == "1";
                break;
            }
            case 'a': frame.applicationPauses = Number<uint32_t>(value, 10, "the application pauses"); break;
            default: throw Damage{fmt::format("\"{}\" is not a frame's value", word)};
        }
    }
}

// Expects the text up to the checksum line, already compared with it, and throws Damage at the
// first fault. The lines before the settings come in a fixed order, the same as in ToText, and
// each is checked by name and word count before its words are indexed.
Replay ParseChecked(std::string_view body) {
    Replay replay;
    LineReader lines(body);
    lines.Next();  // the first line was read already
    lines.Next();
    Expect(lines, "game", 2);
    replay.gameVersion = Unescape(lines.Words()[1], "the game version");
    lines.Next();
    Expect(lines, "seed", 2);
    replay.seed = Number<uint64_t>(lines.Words()[1], 10, "the seed");
    lines.Next();
    Expect(lines, "stage", 2);
    replay.stage = Number<int>(lines.Words()[1], 10, "the stage");
    if (replay.stage < 1) throw Damage{"the stage is below 1"};
    lines.Next();
    Expect(lines, "random", 5);
    for (size_t i = 0; i < 4; ++i) replay.random[i] = Number<uint64_t>(lines.Words()[i + 1], 16, "the random state");
    if (replay.random == engine::Random::State{}) throw Damage{"the random state is all zeros"};
    lines.Next();
    Expect(lines, "clock", 5);
    replay.clock.time = DoubleBits(lines.Words()[1], "the engine time");
    replay.clock.fixedAccumulator = DoubleBits(lines.Words()[2], "the physics step's carry");
    replay.clock.frameCount = Number<uint64_t>(lines.Words()[3], 10, "the frame count");
    replay.clock.gameTime = DoubleBits(lines.Words()[4], "the gameplay time");
    if (replay.clock.fixedAccumulator > 1.0) throw Damage{"the physics step's carry is over a second"};

    size_t settings = 0;
    // Settings and variables may come in any order and number up to the limit, which they share;
    // the "frames" line ends them. At the end of the text the loop stops too, and the Expect after
    // it then refuses the words still in place.
    while (lines.Next() && !lines.Words().empty() && lines.Words().front() != "frames") {
        if (++settings > Replay::c_MaxSettings) throw Damage{"more stored settings than any game keeps"};
        const auto& words = lines.Words();
        if (words.size() != 3) throw Damage{fmt::format("line {} is not a stored setting", lines.Number())};
        std::string key = Unescape(words[1], "a setting's name");
        if (key.empty() || key.size() > Replay::c_MaxTextBytes) throw Damage{fmt::format("line {}: a setting's name", lines.Number())};
        if (words[0] == "int") {
            // A name that comes twice in the same group keeps its last value, though both lines
            // count towards the limit.
            replay.settings.ints[std::move(key)] = Number<int>(words[2], 10, "a whole-number setting");
        } else if (words[0] == "var-int") {
            replay.variables.ints[std::move(key)] = Number<int>(words[2], 10, "a whole-number variable");
        } else if (words[0] == "var-float") {
            replay.variables.floats[std::move(key)] = FloatBits(words[2], "a float variable");
        } else if (words[0] == "float") {
            replay.settings.floats[std::move(key)] = FloatBits(words[2], "a float setting");
        } else if (words[0] == "text") {
            std::string value = Unescape(words[2] == "-" ? std::string_view{} : words[2], "a text setting");
            if (value.size() > Replay::c_MaxTextBytes) throw Damage{"a text setting is too long"};
            replay.settings.texts[std::move(key)] = std::move(value);
        } else {
            throw Damage{fmt::format("line {} is not a stored setting", lines.Number())};
        }
    }
    Expect(lines, "frames", 2);
    const size_t count = Number<size_t>(lines.Words()[1], 10, "the frame count");
    // Checked before memory is reserved, so a huge count in the text can't ask for a huge block.
    if (count > Replay::c_MaxFrames) throw Damage{fmt::format("{} frames is more than a recording keeps", count)};
    replay.frames.reserve(count);
    // Starts from the default frame, as `previous` does in ToText. The two must stay the same, or
    // the first line's changes would be applied to the wrong values. It lives outside the loop
    // because each line builds on the one before.
    ReplayFrame frame;
    while (replay.frames.size() < count) {
        if (!lines.Next()) throw Damage{"fewer frames than it says"};
        size_t repeat = 0;
        try {
            ReadFrame(lines, frame, repeat);
        } catch (const Damage& damage) {
            // Adds the line number, which ReadFrame leaves out of its messages.
            throw Damage{fmt::format("line {}: {}", lines.Number(), damage.what)};
        }
        // The loop's condition keeps the subtraction from wrapping. With 10 frames announced and 8
        // read, a repeat of 3 is more than the 2 left and is refused before anything is inserted.
        if (repeat > count - replay.frames.size()) throw Damage{"more frames than it says"};
        replay.frames.insert(replay.frames.end(), repeat, frame);
    }
    // Uses the raw line instead of its words, because the summary is free text and may hold
    // spaces.
    if (!lines.Next() || lines.Line().substr(0, 8) != "summary ") throw Damage{"the summary line is missing"};
    replay.summary = std::string(lines.Line().substr(8));
    if (replay.summary.size() > Replay::c_MaxTextBytes) throw Damage{"the summary line is too long"};
    // The cast keeps bytes of 0x80 and above, as in UTF-8 letters, from counting as negative and
    // so as control characters where char is signed.
    for (const char c : replay.summary)
        if (static_cast<unsigned char>(c) < 0x20) throw Damage{"the summary line holds a control character"};
    if (lines.Next()) throw Damage{fmt::format("line {} comes after the summary", lines.Number())};
    return replay;
}

ReplayReadResult Refuse(ReplayProblem problem, std::string message) {
    ReplayReadResult result;
    result.problem = problem;
    result.message = std::move(message);
    return result;
}

}  // namespace

// Two frames are equal when their floats match bit for bit and everything else matches. ToText
// joins neighbours by this test, so a member added to ReplayFrame must be compared here as well,
// or frames that differ in it would be merged into one run.
bool ReplayFrame::operator==(const ReplayFrame& other) const {
    return Bits(duration) == Bits(other.duration) && PointerFlags(feed) == PointerFlags(other.feed) &&
           Bits(feed.pointerPosition.x) == Bits(other.feed.pointerPosition.x) &&
           Bits(feed.pointerPosition.y) == Bits(other.feed.pointerPosition.y) &&
           Bits(feed.stick.x) == Bits(other.feed.stick.x) && Bits(feed.stick.y) == Bits(other.feed.stick.y) &&
           feed.keysHeld == other.feed.keysHeld &&
           feed.keysPressed == other.feed.keysPressed && touchPointer == other.touchPointer &&
           applicationPauses == other.applicationPauses;
}

// This is the 64-bit FNV-1a hash: XOR the byte in, then multiply, letting the product wrap. The
// cast to unsigned keeps a byte above 0x7f from spreading its sign into the upper bits. A change
// here would make Parse refuse the replays already written.
uint64_t ReplayChecksum(std::string_view text) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string Replay::ToText() const {
    std::string text = fmt::format("{} {}\n", c_Magic, c_FormatVersion);
    text += fmt::format("game {}\n", Escape(gameVersion));
    text += fmt::format("seed {}\n", seed);
    text += fmt::format("stage {}\n", stage);
    text += fmt::format("random {:x} {:x} {:x} {:x}\n", random[0], random[1], random[2], random[3]);
    text += fmt::format("clock {:016x} {:016x} {} {:016x}\n", Bits(clock.time), Bits(clock.fixedAccumulator),
                        clock.frameCount, Bits(clock.gameTime));
    for (const auto& [key, value] : settings.ints) text += fmt::format("int {} {}\n", Escape(key), value);
    for (const auto& [key, value] : settings.floats) text += fmt::format("float {} {:08x}\n", Escape(key), Bits(value));
    for (const auto& [key, value] : settings.texts)
        text += fmt::format("text {} {}\n", Escape(key), value.empty() ? std::string("-") : Escape(value));
    for (const auto& [name, value] : variables.ints) text += fmt::format("var-int {} {}\n", Escape(name), value);
    for (const auto& [name, value] : variables.floats) text += fmt::format("var-float {} {:08x}\n", Escape(name), Bits(value));
    text += fmt::format("frames {}\n", frames.size());
    ReplayFrame previous;
    for (size_t i = 0; i < frames.size();) {
        size_t repeat = 1;
        while (i + repeat < frames.size() && frames[i + repeat] == frames[i]) ++repeat;
        text += FrameLine(frames[i], previous, repeat);
        previous = frames[i];
        i += repeat;
    }
    text += "summary " + summary + "\n";
    // The checksum is worked out before its own line is appended, so it covers everything above,
    // including the line break after the summary.
    text += fmt::format("checksum {:016x}\n", ReplayChecksum(text));
    return text;
}

// The order of the checks decides which problem is reported. The version comes before the checksum
// so that a replay in another format is named as such, whatever its ending looks like.
ReplayReadResult ReplayReader::Parse(std::string_view text) {
    if (text.size() > Replay::c_MaxFileBytes)
        return Refuse(ReplayProblem::TooLarge, fmt::format("it is larger than a replay can be ({} bytes at most)", Replay::c_MaxFileBytes));
    const std::string magic = std::string(Replay::c_Magic) + " ";
    const size_t firstEnd = text.find('\n');
    const std::string_view first = text.substr(0, firstEnd);
    // The magic is compared together with the space after it, so a longer first word doesn't
    // match. This test also turns away an empty text, which text.back() below could not take.
    if (first.substr(0, magic.size()) != magic || firstEnd == std::string_view::npos)
        return Refuse(ReplayProblem::NotAReplay, "it is not a Douse replay");
    const std::string_view version = first.substr(magic.size());
    int format = 0;
    const auto [rest, ec] = std::from_chars(version.data(), version.data() + version.size(), format);
    if (ec != std::errc() || rest != version.data() + version.size())
        return Refuse(ReplayProblem::NotAReplay, "it is not a Douse replay (its format version is not a number)");
    if (format != Replay::c_FormatVersion)
        return Refuse(ReplayProblem::OtherFormatVersion,
                      fmt::format("it was written in replay format {}; this game plays format {}", format, Replay::c_FormatVersion));

    // the last line is the checksum over everything above it
    constexpr std::string_view c_Checksum = "checksum ";
    // The search starts one character before the end to step over the final line break: in
    // "a\nb\n" it starts at index 2 and finds the break at 1, so the last line is "b\n".
    const size_t lastStart = text.size() >= 2 ? text.rfind('\n', text.size() - 2) : std::string_view::npos;
    const std::string_view last = lastStart == std::string_view::npos ? std::string_view{} : text.substr(lastStart + 1);
    // The 17 are 16 hex digits and the line break.
    if (text.back() != '\n' || last.substr(0, c_Checksum.size()) != c_Checksum || last.size() != c_Checksum.size() + 17)
        return Refuse(ReplayProblem::CutShort, "it is cut short (its end, with the checksum, is missing)");
    const std::string_view body = text.substr(0, lastStart + 1);
    const std::string_view written = last.substr(c_Checksum.size(), 16);
    uint64_t expected = 0;
    const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), expected, 16);
    if (error != std::errc() || end != written.data() + written.size() || expected != ReplayChecksum(body))
        return Refuse(ReplayProblem::Edited, "it was changed after it was recorded (the checksum over its frames does not match)");
    try {
        ReplayReadResult result;
        result.replay = ParseChecked(body);
        return result;
    } catch (const Damage& damage) {
        return Refuse(ReplayProblem::Damaged, "it is damaged: " + damage.what);
    }
}

ReplayReadResult ReplayReader::ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    // file_size returns the largest possible number when it fails, which would look like a file
    // that is too large, so the error is tested after the comparison. In that case, or if the path
    // is no regular file, the read below decides the outcome.
    if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > Replay::c_MaxFileBytes && !ec)
        return Refuse(ReplayProblem::TooLarge,
                      fmt::format("it is larger than a replay can be ({} bytes at most)", Replay::c_MaxFileBytes));
    std::string content, error;
    if (!engine::TextFile::Read(path, content, error, Replay::c_MaxFileBytes))
        return Refuse(ReplayProblem::Unreadable, "it can't be read: " + error);
    return Parse(content);
}

}  // namespace content
