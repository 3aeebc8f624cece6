#include "tools/shots.h"

#include <cstdio>

#include "platform/fs.h"

namespace shots {

namespace {

int Hour12(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }
const char* AmPm(int hour) { return hour < 12 ? "AM" : "PM"; }

template <class T>
const std::string& Pick(const T& names, int i) {
    static const std::string none;
    return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)] : none;
}

void Put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::string RunStamp(const LocalTime& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %d-%02d-%02d %s", t.year, t.month, t.day, Hour12(t.hour), t.minute,
                  t.second, AmPm(t.hour));
    return buf;
}

std::string LabelDate(const LocalTime& t, const DateNames& n) {
    char date[32], time[32];
    std::snprintf(date, sizeof date, " %d, %04d - ", t.day, t.year);
    std::snprintf(time, sizeof time, "%d%s%02d%s%02d %s", Hour12(t.hour), n.timeSeparator.c_str(), t.minute,
                  n.timeSeparator.c_str(), t.second, AmPm(t.hour));
    return Pick(n.days, t.weekday) + ", " + Pick(n.months, t.month - 1) + date + time;
}

std::string CounterText(std::int32_t counter) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04ld", static_cast<long>(counter));
    return buf;
}

std::string BaseNameToUse(std::string_view stored) {
    if (stored.empty() || fsx::IsPlainFileName(stored)) return std::string(stored);
    return kDefaultBaseName;
}

std::string ShotsFolder(const std::string& appPath) { return fsx::JoinPath(appPath, kShotsFolder); }

std::string RunFolder(const std::string& appPath, const std::string& stamp) {
    return fsx::JoinPath(ShotsFolder(appPath), stamp);
}

std::string NextFreeFile(const std::string& folder, const std::string& base, std::int32_t& counter,
                         const std::function<bool(const std::string&)>& taken) {
    for (;;) {
        std::string path = fsx::JoinPath(folder, base + CounterText(counter) + ".bmp");
        ++counter;
        if (!taken(path)) return path;
    }
}

std::string LabelText(const LabelParts& p) {
    std::string s;
    bool separator = false;
    if (p.names) {
        s = p.groom + " and " + p.bride;
        separator = true;
    }
    if (p.date) {
        if (separator) s += " - ";
        s += p.dateText;
        separator = true;
    }
    if (p.comment) {
        if (separator) s += " - ";
        s += p.commentText;
    }
    return s;
}

LabelBox LabelPlace(int corner, int cx, int cy, int h, int offset) {
    constexpr unsigned kLeft = 0, kRight = 2;
    switch (corner) {
    case 0: return {5, offset + 5, cx - 10, offset + 5 + h, kLeft};
    case 1: return {5, offset + 5, cx - 10, offset + 5 + h, kRight};
    case 2: return {5, cy - 5 - h, cx - 10, cy - 5, kLeft};
    case 3: return {5, cy - 5 - h, cx - 10, cy - 5, kRight};
    default: return {};
    }
}

std::size_t BmpRowBytes(int width, int bitsPerPixel) {
    return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32) * 4;
}

std::string BmpHeaders(int width, int height, int bitsPerPixel) {
    constexpr std::uint32_t kHeaders = 14 + 40;
    const std::uint32_t image = static_cast<std::uint32_t>(BmpRowBytes(width, bitsPerPixel) *
                                                           static_cast<std::size_t>(height));
    std::string s;
    s.reserve(kHeaders);
    s += "BM";
    Put32(s, kHeaders + image);  // file size
    Put32(s, 0);                 // reserved
    Put32(s, kHeaders);          // offset of the pixels
    Put32(s, 40);                // BITMAPINFOHEADER
    Put32(s, static_cast<std::uint32_t>(width));
    Put32(s, static_cast<std::uint32_t>(height));  // positive: bottom-up rows
    Put16(s, 1);                                   // planes
    Put16(s, static_cast<std::uint16_t>(bitsPerPixel));
    Put32(s, 0);  // BI_RGB
    Put32(s, image);
    Put32(s, 3780);  // 96 dpi, in pixels per metre
    Put32(s, 3780);
    Put32(s, 0);  // colours used
    Put32(s, 0);  // colours important
    return s;
}

}  // namespace shots
