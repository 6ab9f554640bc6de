/*
 * Turns a Recording into the bytes of a replay file and back, and moves those bytes to and from
 * disk. EncodeReplay writes the fields through a Writer into one raw buffer, packs it with zlib
 * and puts a short header with sizes and a check sum in front; DecodeReplay checks the header,
 * unpacks and reads the same fields in the same order through a Reader. Frames are stored as
 * differences, so both sides carry the previous frame's input, its covered flag and a running
 * frame time from one frame to the next. The Reader remembers its first failure, and the loops
 * over counted items stop on it. Any change to what is written has to be matched on the reading
 * side.
 */
#include "ReplayFile.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/Time.h"

namespace App {

namespace {

constexpr char Magic[4] = {'R', 'P', 'L', 'Y'};
// The magic, the format version, the raw size, the check sum of the raw data and the packed size:
// 18 bytes in all.
constexpr std::size_t HeaderBytes = 4 + 2 + 4 + 4 + 4;
// The limits Reader::Count holds a file's numbers to; a count above its limit makes the whole file
// refused.
constexpr std::size_t MaxText = 4096;
constexpr std::size_t MaxAxes = 32, MaxTouches = 32, MaxPrefs = 100000, MaxOutcomes = 100000;

// What changed in a frame against the one before it.
enum FrameBits : std::uint8_t {
    // The first two bits say that a value is left out, the other six that a group of fields
    // follows. All eight bits of the byte are taken, so another group would need a wider mask and
    // a new format version.
    FixedStepBit = 1, FollowsScaleBit = 2, AxesBit = 4, KeysBit = 8, PointerBit = 16, TouchesBit = 32,
    DeviceBit = 64, PadBit = 128,
};

class Writer {
public:
    std::string out;
    void U8(std::uint8_t v) { out.push_back(static_cast<char>(v)); }
    // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02. Values below 128 take one byte.
    void Var(std::uint64_t v) {
        while (v >= 0x80) {
            U8(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        U8(static_cast<std::uint8_t>(v));
    }
    // The sign moves to the lowest bit so that small negative numbers stay short in Var: 0, -1, 1,
    // -2 become 0, 1, 2, 3.
    void Int(std::int64_t v) { Var((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
    // Writes the lowest byte first by shifting, so the file does not depend on the machine's byte
    // order.
    void Fixed(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void F32(float f) { Fixed(std::bit_cast<std::uint32_t>(f), 4); }
    void F64(double d) { Fixed(std::bit_cast<std::uint64_t>(d), 8); }
    void V2(Engine::Vec2 v) { F32(v.x), F32(v.y); }
    void Text(const std::string& s) {
        Var(s.size());
        out += s;
    }
};

// Reads what Writer wrote. Past the end or after a failure it hands out harmless values instead of
// throwing, so a caller may read several fields in a row and test ok afterwards.
class Reader {
public:
    explicit Reader(const std::string& s) : _s(s) {}
    bool ok = true;
    std::string why;
    // Keeps the first reason only, since later failures mostly follow from it. Returns false for
    // use in a return statement.
    bool Fail(const std::string& w) {
        if (ok) why = w;
        ok = false;
        return false;
    }
    std::uint8_t U8() {
        if (_at >= _s.size()) {
            Fail("it ends in the middle of its data");
            return 0;
        }
        return static_cast<std::uint8_t>(_s[_at++]);
    }
    // Takes at most ten bytes, enough for 64 bits; a tenth byte that still announces another is an
    // error. If the data ends midway, U8 returns 0, which ends the number, and ok is already
    // false.
    std::uint64_t Var() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64 && ok; shift += 7) {
            std::uint8_t b = U8();
            v |= std::uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        Fail("a number in it is malformed");
        return 0;
    }
    // Undoes Writer::Int: 3 gives 1 ^ -1 = -2, and 2 gives 1 ^ 0 = 1.
    std::int64_t Int() {
        std::uint64_t v = Var();
        return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }
    std::uint64_t Fixed(int bytes) {
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= std::uint64_t(U8()) << (8 * i);
        return v;
    }
    float F32() { return std::bit_cast<float>(static_cast<std::uint32_t>(Fixed(4))); }
    double F64() { return std::bit_cast<double>(Fixed(8)); }
    Engine::Vec2 V2() {
        float x = F32();
        return {x, F32()};
    }
    // A count of items of at least `each` bytes, held to a bound.
    std::size_t Count(std::size_t bound, std::size_t each, const char* what) {
        std::uint64_t n = Var();
        // The bound is tested first, so the product is formed only for a small n and cannot
        // overflow. Comparing with the bytes left keeps a short file from claiming a huge list and
        // having memory reserved for it.
        if (ok && (n > bound || n * each > Left())) Fail(std::string("its count of ") + what + " is out of bounds");
        return ok ? static_cast<std::size_t>(n) : 0;
    }
    // After a failure Count gives 0, so the position stays put and the text is empty.
    std::string Text() {
        std::size_t n = Count(MaxText, 1, "text bytes");
        std::string s = ok ? _s.substr(_at, n) : std::string();
        _at += n;
        return s;
    }
    std::size_t Left() const { return _s.size() - _at; }

private:
    // A reference, not a copy: the string must outlive the Reader.
    const std::string& _s;
    // Stays within the size, as U8 tests before advancing and Text moves by a length already held
    // to Left(); so the subtraction in Left() cannot wrap round.
    std::size_t _at = 0;
};

// An axis value: its steps where it is a whole number of them, else its float bits.
void WriteAxis(Writer& w, float v) {
    // Below 2^23 a float holds every whole number exactly, so the step count loses nothing in the
    // conversion to an integer.
    const float steps = v * AxisUnits;
    if (std::isfinite(steps) && std::abs(steps) < float(1 << 23) && steps == std::trunc(steps)) {
        const auto n = static_cast<std::int64_t>(steps);
        // The signed count is folded as in Writer::Int and shifted once more, leaving the lowest
        // bit 0 to mark steps: 3 steps become 6, then 12. The other branch writes 1, whose lowest
        // bit announces four bytes of float.
        w.Var(((static_cast<std::uint64_t>(n) << 1) ^ static_cast<std::uint64_t>(n >> 63)) << 1);
    } else {
        w.Var(1);
        w.F32(v);
    }
}
float ReadAxis(Reader& r) {
    const std::uint64_t k = r.Var();
    if (k & 1) return r.F32();
    const std::uint64_t z = k >> 1;
    const auto n = static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
    // The same open range as in WriteAxis, which writes larger values as floats.
    if (n >= (1 << 23) || n <= -(1 << 23)) r.Fail("an axis value is out of bounds");
    return r.ok ? static_cast<float>(n) / AxisUnits : 0.f;
}

std::uint32_t Crc(const std::string& s) {
    return static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
}

// Writes one byte of flags and then just the groups that differ from the frame before, in the
// order ReadFrame takes them. The units argument is the last frame time written, in whole
// FrameTimeUnits, and is updated here.
void WriteFrame(Writer& w, const ReplayFrame& f, const Engine::InputFrame& before, bool coveredBefore,
                std::int64_t& units) {
    const auto& i = f.input;
    std::uint8_t bits = 0;
    // An exact comparison on purpose: the reader puts FixedStep itself back, so a merely close
    // value has to be written out.
    if (f.realDelta == Engine::Time::FixedStep) bits |= FixedStepBit;
    if (f.gameFollowsScale) bits |= FollowsScaleBit;
    if (i.axes != before.axes) bits |= AxesBit;
    if (i.held != before.held || i.pressed != before.pressed) bits |= KeysBit;
    if (i.button != before.button || i.buttonDown != before.buttonDown || i.buttonUp != before.buttonUp ||
        i.pointer != before.pointer || i.pointerDelta != before.pointerDelta || i.scroll != before.scroll)
        bits |= PointerBit;
    if (i.touches != before.touches) bits |= TouchesBit;
    if (i.screen != before.screen || i.touchScreen != before.touchScreen || i.last != before.last ||
        f.covered != coveredBefore)
        bits |= DeviceBit;
    if (i.padConnected != before.padConnected || i.padAxes != before.padAxes || i.padHeld != before.padHeld ||
        i.padPressed != before.padPressed)
        bits |= PadBit;
    // A frame at the fixed step that follows the scale and changes nothing else is this single
    // byte, with value 3.
    w.U8(bits);
    // A frame time as the change from the one before: the window's frames take much the same.
    if (!(bits & FixedStepBit)) {
        // The difference is taken between rounded values, so rounding errors do not add up over a
        // run. Frames at the fixed step leave units alone here and in ReadFrame, so the change
        // counts from the last frame time that was written.
        const std::int64_t now = std::llround(f.realDelta * FrameTimeUnits);
        w.Int(now - units);
        units = now;
    }
    if (!(bits & FollowsScaleBit)) w.F64(f.gameDelta);
    if (bits & AxesBit) {
        // The axes that changed or came, then those that went.
        std::vector<std::pair<std::string, float>> set;
        std::vector<std::string> gone;
        for (const auto& [name, value] : i.axes)
            if (auto it = before.axes.find(name); it == before.axes.end() || std::bit_cast<std::uint32_t>(it->second) != std::bit_cast<std::uint32_t>(value))
                set.emplace_back(name, value);
        for (const auto& [name, value] : before.axes)
            if (!i.axes.count(name)) gone.push_back(name);
        // Two lists are needed because an axis missing from the first one means unchanged, not
        // removed.
        w.Var(set.size());
        for (const auto& [name, value] : set) w.Text(name), WriteAxis(w, value);
        w.Var(gone.size());
        for (const auto& name : gone) w.Text(name);
    }
    if (bits & KeysBit) w.Var(i.held[0]), w.Var(i.held[1]), w.Var(i.pressed[0]), w.Var(i.pressed[1]);
    if (bits & PointerBit) {
        // Bit 0 is the button held, bit 1 pressed and bit 2 released in this frame; a press that
        // begins now with the button held gives 3.
        w.U8(static_cast<std::uint8_t>(i.button | i.buttonDown << 1 | i.buttonUp << 2));
        w.V2(i.pointer), w.V2(i.pointerDelta), w.V2(i.scroll);
    }
    if (bits & TouchesBit) {
        w.Var(i.touches.size());
        // At least 18 bytes a touch: one for the id, eight for each of the two vectors and one for
        // began. ReadFrame passes this number to Count.
        for (const auto& t : i.touches) w.Int(t.id), w.V2(t.position), w.V2(t.delta), w.U8(t.began);
    }
    if (bits & DeviceBit)
        w.V2(i.screen), w.U8(static_cast<std::uint8_t>(i.touchScreen | f.covered << 1)),
            w.U8(static_cast<std::uint8_t>(i.last));
    if (bits & PadBit) {
        w.U8(i.padConnected);
        for (float a : i.padAxes) WriteAxis(w, a);
        w.Var(i.padHeld), w.Var(i.padPressed);
    }
}

// Starts from a copy of the frame before and overwrites the groups whose bits are set. Presses are
// carried over like everything else, which works because WriteFrame sets the bit also when they go
// back to nothing. The caller must pass the same before, coveredBefore and units the writer had at
// this frame.
void ReadFrame(Reader& r, ReplayFrame& f, const Engine::InputFrame& before, bool coveredBefore, std::int64_t& units) {
    f.covered = coveredBefore;
    auto& i = f.input;
    i = before;
    // Presses, releases and movement last one frame: a frame that says nothing of them had none.
    std::uint8_t bits = r.U8();
    f.realDelta = Engine::Time::FixedStep;
    if (!(bits & FixedStepBit)) {
        const std::int64_t change = r.Int();
        // A change outside an hour either way is refused before it is added, so units keeps a sane
        // size.
        if (change > 3600 * FrameTimeUnits || change < -3600 * FrameTimeUnits) r.Fail("a frame's time step is out of bounds");
        else units += change;
        f.realDelta = double(units) / FrameTimeUnits;
    }
    f.gameFollowsScale = bits & FollowsScaleBit;
    f.gameDelta = f.gameFollowsScale ? 0 : r.F64();
    if (bits & AxesBit) {
        // The least an axis takes is two bytes: the length of its name and a one-byte value. A
        // removed axis has just the name, hence 1 below.
        for (std::size_t n = r.Count(MaxAxes, 2, "axes"); n > 0 && r.ok; --n) {
            std::string name = r.Text();
            i.axes[name] = ReadAxis(r);
        }
        for (std::size_t n = r.Count(MaxAxes, 1, "axes gone"); n > 0 && r.ok; --n) i.axes.erase(r.Text());
        // Axes pile up from frame to frame, so holding each frame's count to the bound is not
        // enough; the whole map is tested too.
        if (i.axes.size() > MaxAxes) r.Fail("its count of axes is out of bounds");
    }
    if (bits & KeysBit) {
        for (auto* words : {&i.held, &i.pressed})
            for (auto& word : *words) word = r.Var();
    }
    if (bits & PointerBit) {
        std::uint8_t b = r.U8();
        i.button = b & 1, i.buttonDown = b & 2, i.buttonUp = b & 4;
        i.pointer = r.V2(), i.pointerDelta = r.V2(), i.scroll = r.V2();
    }
    if (bits & TouchesBit) {
        i.touches.clear();
        for (std::size_t n = r.Count(MaxTouches, 18, "touches"); n > 0 && r.ok; --n) {
            Engine::Touch t;
            t.id = static_cast<int>(r.Int());
            t.position = r.V2(), t.delta = r.V2();
            t.began = r.U8() != 0;
            i.touches.push_back(t);
        }
    }
    if (bits & DeviceBit) {
        i.screen = r.V2();
        const std::uint8_t b = r.U8();
        i.touchScreen = b & 1;
        f.covered = b & 2;
        std::uint8_t d = r.U8();
        // Tested before the cast, so an unknown number does not pass as a device: the failure has
        // the whole file refused.
        if (d > static_cast<std::uint8_t>(Engine::Device::Pad)) r.Fail("a frame names an unknown input device");
        i.last = static_cast<Engine::Device>(d);
    }
    if (bits & PadBit) {
        i.padConnected = r.U8() != 0;
        for (float& a : i.padAxes) a = ReadAxis(r);
        i.padHeld = static_cast<std::uint32_t>(r.Var());
        i.padPressed = static_cast<std::uint32_t>(r.Var());
    }
    // Changes that are each in range can still add up to a bad time: two of +3000 seconds give
    // 6000, over the limit, and a negative one may lead below zero.
    if (!std::isfinite(f.realDelta) || !std::isfinite(f.gameDelta) || f.realDelta < 0 || f.gameDelta < 0 ||
        f.realDelta > 3600)
        r.Fail("a frame's time step is out of bounds");
}

}  // namespace

// Rounds to the nearest step so that WriteAxis can store the value as a short count. Values that
// are not finite or reach 2^23 steps come back unchanged, and WriteAxis keeps those as float bits.
float QuantizeAxis(float value) {
    const float steps = value * AxisUnits;
    if (!std::isfinite(steps) || std::abs(steps) >= float(1 << 23)) return value;
    return std::round(steps) / AxisUnits;
}

// The order of the writes is the format. A new field needs a higher ReplayFormatVersion, and
// DecodeReplay must read it only from that version on, as it does with the key bindings.
std::string EncodeReplay(const Recording& rec) {
    Writer w;
    w.Text(rec.gameVersion);
    w.Var(rec.content.size());
    for (const auto& c : rec.content) w.Text(c.file), w.Fixed(c.hash, 8);
    w.Text(rec.firstScene);
    w.Var(rec.seed), w.Var(rec.draws);
    w.Text(rec.mode);
    w.Int(rec.level), w.Int(rec.car), w.Int(rec.paint);
    w.Var(rec.prefs.size());
    for (const auto& p : rec.prefs) {
        w.Text(p.key);
        // The position of the type in the variant goes into the file: 0 for an integer, 1 for a
        // float, 2 for text. Reordering the variant's types would break the files already written.
        w.U8(static_cast<std::uint8_t>(p.value.index()));
        if (auto* i = std::get_if<std::int32_t>(&p.value)) w.Int(*i);
        else if (auto* f = std::get_if<float>(&p.value)) w.F32(*f);
        else w.Text(std::get<std::string>(p.value));
    }
    w.F64(rec.wallLocal), w.F64(rec.wallUtc);
    w.F64(rec.gameNow), w.F64(rec.realNow), w.Var(rec.frameCount);
    w.U8(static_cast<std::uint8_t>(rec.adsCloseByThemselves | rec.advertsOnScreen << 1));
    w.Text(rec.adsSettings);
    // Each action's two keys: 0 for none, else the key's number + 1.
    for (const auto& slots : rec.keys)
        for (const auto& key : slots) w.Var(key ? static_cast<std::uint64_t>(*key) + 1 : 0);
    w.Var(rec.frames.size());
    // The first frame is compared with a default InputFrame, and DecodeReplay starts from one too.
    // The defaults of that type are thus part of the format.
    Engine::InputFrame before;
    bool coveredBefore = false;
    std::int64_t units = 0;
    for (const auto& f : rec.frames) {
        WriteFrame(w, f, before, coveredBefore, units);
        before = f.input;
        coveredBefore = f.covered;
    }
    w.Var(rec.poseHashes.size());
    for (auto h : rec.poseHashes) w.Fixed(h, 8);
    w.Var(rec.outcomes.size());
    for (const auto& o : rec.outcomes)
        w.Int(o.level), w.U8(o.finished), w.Int(o.stars), w.Int(o.touches), w.F32(o.timeLeft), w.Var(o.frame);
    // Millimetres from the pose before and the rotation in 16-bit parts: a few bytes a pose.
    w.Var(rec.track.size());
    // The last car position written, in millimetres. It is kept across poses without a car, so the
    // next one with a car is relative to it.
    std::int64_t at[3] = {0, 0, 0};
    for (const auto& g : rec.track) {
        w.U8(g.car);
        if (!g.car) continue;
        const float p[3] = {g.position.x, g.position.y, g.position.z};
        for (int k = 0; k < 3; ++k) {
            // Differences are taken between rounded positions, so errors do not build up: 1.2344
            // and then 1.2358 become 1234 and 1236, written as 1234 and 2.
            const std::int64_t mm = std::llround(double(p[k]) * 1000);
            w.Int(mm - at[k]);
            at[k] = mm;
        }
        const float q[4] = {g.rotation.w, g.rotation.x, g.rotation.y, g.rotation.z};
        // Each part of the rotation, from -1 to 1, is scaled to a signed 16-bit number: 0.5
        // becomes 16384. The clamp keeps a part slightly over 1 from wrapping to a negative one.
        for (float c : q) w.Fixed(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(c, -1.f, 1.f) * 32767))), 2);
    }
    w.Text(rec.end.scene), w.U8(rec.end.inLevel), w.Int(rec.end.touches), w.F32(rec.end.timeLeft), w.Int(rec.end.coins);

    // Room for the worst case, as data that does not compress grows a little. compress2 then sets
    // packedSize to the bytes used, and the string is cut to that.
    uLongf packedSize = compressBound(static_cast<uLong>(w.out.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(w.out.data()),
              static_cast<uLong>(w.out.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);
    Writer head;
    head.out.append(Magic, 4);
    head.Fixed(ReplayFormatVersion, 2);
    head.Fixed(w.out.size(), 4);
    head.Fixed(Crc(w.out), 4);
    head.Fixed(packed.size(), 4);
    return head.out + packed;
}

// Fills out only when everything was read and checked; on failure it stays as it was and why holds
// the reason. The header's sizes are checked before memory is taken for the unpacked data.
bool DecodeReplay(const std::string& bytes, Recording& out, std::string& why) {
    if (bytes.size() > MaxReplayBytes) {
        why = "it is larger than " + std::to_string(MaxReplayBytes >> 20) + " MiB";
        return false;
    }
    if (bytes.size() < 4 || std::memcmp(bytes.data(), Magic, 4) != 0) {
        why = "it is no replay file";
        return false;
    }
    if (bytes.size() < HeaderBytes) {
        why = "it is cut short";
        return false;
    }
    Reader head(bytes);
    head.Fixed(4);
    const auto version = static_cast<std::uint16_t>(head.Fixed(2));
    const auto rawSize = static_cast<std::size_t>(head.Fixed(4));
    const auto crc = static_cast<std::uint32_t>(head.Fixed(4));
    const auto packedSize = static_cast<std::size_t>(head.Fixed(4));
    if (version > ReplayFormatVersion) {
        why = "it is of format version " + std::to_string(version) + ", newer than this game reads (" +
              std::to_string(ReplayFormatVersion) + ")";
        return false;
    }
    // The raw size comes from the file and decides the allocation below, so it is bounded first.
    if (version == 0 || rawSize > MaxReplayRawBytes) {
        why = version == 0 ? "its format version is 0" : "its data would be larger than the bound";
        return false;
    }
    if (bytes.size() - HeaderBytes < packedSize) {
        why = "it is cut short";
        return false;
    }
    if (bytes.size() - HeaderBytes > packedSize) {
        why = "it has data after its end";
        return false;
    }
    std::string raw(rawSize, '\0');
    uLongf got = static_cast<uLongf>(rawSize);
    int z = uncompress(reinterpret_cast<Bytef*>(raw.data()), &got, reinterpret_cast<const Bytef*>(bytes.data()) + HeaderBytes,
                       static_cast<uLong>(bytes.size() - HeaderBytes));
    // Data that unpacks to more than rawSize makes uncompress fail, and less shows in got, so the
    // size has to match exactly.
    if (z != Z_OK || got != rawSize) {
        why = "its compressed data is corrupted";
        return false;
    }
    if (Crc(raw) != crc) {
        why = "its data is corrupted (the check sum differs)";
        return false;
    }
    Recording rec;
    Reader r(raw);
    rec.gameVersion = r.Text();
    // At least nine bytes each: the length of the name and the eight bytes of the hash.
    for (std::size_t n = r.Count(MaxPrefs, 9, "content files"); n > 0 && r.ok; --n) {
        ContentHash c;
        c.file = r.Text();
        c.hash = r.Fixed(8);
        rec.content.push_back(c);
    }
    rec.firstScene = r.Text();
    rec.seed = static_cast<std::uint32_t>(r.Var());
    rec.draws = r.Var();
    rec.mode = r.Text();
    rec.level = static_cast<int>(r.Int()), rec.car = static_cast<int>(r.Int()), rec.paint = static_cast<int>(r.Int());
    // At least three bytes each: the length of the key, the type and a value of one byte or more.
    for (std::size_t n = r.Count(MaxPrefs, 3, "preferences"); n > 0 && r.ok; --n) {
        Engine::PrefEntry p;
        p.key = r.Text();
        switch (r.U8()) {
            case 0: p.value = static_cast<std::int32_t>(r.Int()); break;
            case 1: p.value = r.F32(); break;
            case 2: p.value = r.Text(); break;
            default: r.Fail("a preference has an unknown type");
        }
        rec.prefs.push_back(std::move(p));
    }
    rec.wallLocal = r.F64(), rec.wallUtc = r.F64();
    rec.gameNow = r.F64(), rec.realNow = r.F64();
    rec.frameCount = r.Var();
    // The test for finite numbers is needed because NaN compares false with both limits and would
    // slip through.
    if (!std::isfinite(rec.gameNow) || !std::isfinite(rec.realNow) || rec.gameNow < 0 || rec.realNow < 0 ||
        rec.gameNow > 1e9 || rec.realNow > 1e9)
        r.Fail("its clocks are out of bounds");
    if (!std::isfinite(rec.wallLocal) || !std::isfinite(rec.wallUtc) || rec.wallLocal < 0 || rec.wallUtc < 0 ||
        rec.wallLocal > 4e11 || rec.wallUtc > 4e11)
        r.Fail("its wall-clock time is out of bounds");
    const std::uint8_t adverts = r.U8();
    if (adverts > 3) r.Fail("its advert flags are unknown");
    rec.adsCloseByThemselves = adverts & 1;
    rec.advertsOnScreen = adverts & 2;
    rec.adsSettings = r.Text();
    // Files of version 1 hold no key bindings; rec.keys then keeps what a new Recording has.
    if (version >= 2) {
        for (auto& slots : rec.keys)
            for (auto& key : slots) {
                const std::uint64_t k = r.Var();
                if (k > static_cast<std::uint64_t>(Engine::KeyCount)) r.Fail("a key binding names no key");
                // The stored number is the key's plus 1, so KeyCount itself is still valid and
                // names the last key. Anything above it becomes no key rather than an enum value
                // out of range.
                key = k == 0 || k > static_cast<std::uint64_t>(Engine::KeyCount) ? std::nullopt
                                                                                 : std::optional(static_cast<Engine::Key>(k - 1));
            }
    }
    // A frame takes at least its byte of flags, so Count has already held this number to the bytes
    // left before the reserve.
    std::size_t frames = r.Count(MaxReplayFrames, 1, "frames");
    rec.frames.reserve(frames);
    Engine::InputFrame before;
    bool coveredBefore = false;
    std::int64_t units = 0;
    for (std::size_t n = 0; n < frames && r.ok; ++n) {
        ReplayFrame f;
        ReadFrame(r, f, before, coveredBefore, units);
        before = f.input;
        coveredBefore = f.covered;
        rec.frames.push_back(std::move(f));
    }
    for (std::size_t n = r.Count(MaxReplayFrames, 8, "pose hashes"); n > 0 && r.ok; --n) rec.poseHashes.push_back(r.Fixed(8));
    // Nine bytes at least: one each for level, finished, stars, touches and frame, and four for
    // the time left.
    for (std::size_t n = r.Count(MaxOutcomes, 9, "outcomes"); n > 0 && r.ok; --n) {
        ReplayOutcome o;
        o.level = static_cast<int>(r.Int());
        o.finished = r.U8() != 0;
        o.stars = static_cast<int>(r.Int()), o.touches = static_cast<int>(r.Int());
        o.timeLeft = r.F32();
        o.frame = r.Var();
        rec.outcomes.push_back(o);
    }
    std::int64_t at[3] = {0, 0, 0};
    for (std::size_t n = r.Count(MaxReplayFrames, 1, "ghost poses"); n > 0 && r.ok; --n) {
        GhostPose g;
        g.car = r.U8() != 0;
        if (g.car) {
            float p[3];
            for (int k = 0; k < 3; ++k) {
                at[k] += r.Int();
                if (std::abs(at[k]) > 100'000'000) r.Fail("a ghost pose is out of bounds");
                p[k] = static_cast<float>(double(at[k]) / 1000);
            }
            float q[4];
            // The step through the signed type brings the sign back: 65535 is read as -1, not as a
            // large positive part.
            for (float& c : q) c = static_cast<std::int16_t>(static_cast<std::uint16_t>(r.Fixed(2))) / 32767.f;
            g.position = {p[0], p[1], p[2]};
            // Rounding to 16 bits leaves the length slightly off 1, so the rotation is normalised;
            // one that does not come out finite is replaced by no rotation.
            g.rotation = glm::normalize(Engine::Quat(q[0], q[1], q[2], q[3]));
            if (!std::isfinite(g.rotation.w)) g.rotation = Engine::Quat(1, 0, 0, 0);
        }
        rec.track.push_back(g);
    }
    rec.end.scene = r.Text();
    rec.end.inLevel = r.U8() != 0;
    rec.end.touches = static_cast<int>(r.Int());
    rec.end.timeLeft = r.F32();
    rec.end.coins = static_cast<int>(r.Int());
    // Bytes left over mean that the reading and the writing disagree on the layout, even if each
    // field looked plausible.
    if (r.ok && r.Left() != 0) r.Fail("it has data after its end");
    if (!r.ok) {
        why = r.why;
        return false;
    }
    out = std::move(rec);
    return true;
}

// Looks at the kind and size of the file before opening it, so a pipe or device is not read and a
// huge file is not pulled into memory. Links are followed here, unlike in SaveReplay.
bool LoadReplay(const std::string& path, Recording& out, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        why = std::filesystem::exists(path, ec) ? "it is not a regular file" : "it does not exist";
        return false;
    }
    if (std::filesystem::file_size(path, ec) > MaxReplayBytes) {
        why = "it is larger than " + std::to_string(MaxReplayBytes >> 20) + " MiB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that did not open has its fail bit set without the end-of-file bit, and is caught
    // here.
    if (!in.good() && !in.eof()) {
        why = "it cannot be read";
        return false;
    }
    return DecodeReplay(bytes, out, why);
}

// Writes the whole file under a temporary name beside the target and then renames it, so a failed
// write leaves an existing recording as it was. Unlike in LoadReplay, the reasons start with a
// verb, for the caller to put a subject in front.
bool SaveReplay(const std::string& path, const Recording& r, std::string& why) {
    // A device, a folder or a link is never replaced by the rename below.
    std::error_code ec;
    // Looks at the link itself rather than at what it points to. A path that does not exist yet
    // passes.
    const auto status = std::filesystem::symlink_status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        why = "is not a regular file";
        return false;
    }
    const std::string bytes = EncodeReplay(r);
    const std::string temp = path + ".part";
    // A half file an earlier run left goes; anything else in the way stays.
    if (const auto t = std::filesystem::symlink_status(temp, ec); std::filesystem::exists(t)) {
        if (!std::filesystem::is_regular_file(t) || !std::filesystem::remove(temp, ec)) {
            why = "cannot be written (" + temp + " is in the way)";
            return false;
        }
    }
    {
        // Streams do not say why they failed, so errno is cleared here; what it holds after a
        // failure then comes from the calls below.
        errno = 0;
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes the buffered bytes out now, so that a full disk shows in the stream's state
        // before the rename.
        out.flush();
        if (!out) {
            // Copied at once, as the calls that follow may change errno.
            const int err = errno;
            why = std::string("cannot be written (") + (err ? std::strerror(err) : "the disk may be full") + ")";
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    // The stream was closed at the end of the block above, so the file is complete. The temporary
    // name lies in the same folder, which lets the rename replace the old file without copying.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        why = "cannot be written (" + ec.message() + ")";
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace App
