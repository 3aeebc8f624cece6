// The screenshot's rules that need no window: the run folder's stamp, the
// file names, the caption label's text and place, and the BMP file layout.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace shots {

inline constexpr const char* kDefaultBaseName = "VWKSS";
inline constexpr const char* kShotsFolder = "Screenshots";

// A local date and time; month 1-12, weekday 0 (Sunday) to 6, hour 0-23.
struct LocalTime {
    int year = 2001, month = 1, day = 1, weekday = 0;
    int hour = 0, minute = 0, second = 0;
};

// The user's regional names: days from Sunday, months from January.
struct DateNames {
    std::array<std::string, 7> days{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    std::array<std::string, 12> months{"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
    std::string timeSeparator = ":";
};

// The run folder's name: "2001-06-03 7-05-09 PM".
std::string RunStamp(const LocalTime& t);
// The label's date: "Sunday, June 3, 2001 - 7:05:09 PM".
std::string LabelDate(const LocalTime& t, const DateNames& names);

// The counter with at least four digits: "0000", "0042", "10000".
std::string CounterText(std::int32_t counter);

// The stored base name when it is one file name (or empty, which names the
// files by their number alone); otherwise the default.
std::string BaseNameToUse(std::string_view stored);

// program folder\Screenshots, and the run's folder inside it.
std::string ShotsFolder(const std::string& appPath);
std::string RunFolder(const std::string& appPath, const std::string& stamp);

// The first name base + counter + ".bmp" in `folder` for which `taken` says
// no, from `counter` on; `counter` ends one past the number used.
std::string NextFreeFile(const std::string& folder, const std::string& base, std::int32_t& counter,
                         const std::function<bool(const std::string& path)>& taken);

struct LabelParts {
    bool names = false, date = false, comment = false;
    std::string groom, bride, dateText, commentText;
};
// Groom " and " bride, the date, the comment, joined by " - " (the names
// count even when both are empty).
std::string LabelText(const LabelParts& p);

// Where the label goes in a cx x cy picture for a text h pixels high; offset
// keeps a top label below a captured title bar. Align: 0 left, 2 right (the
// DrawText flags).
struct LabelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    unsigned align = 0;
    bool operator==(const LabelBox&) const = default;
};
LabelBox LabelPlace(int corner, int cx, int cy, int h, int offset);

// A BMP file's two headers (54 bytes) for bottom-up rows of `bitsPerPixel`
// (24 or 32) without a colour table; the pixel rows follow.
std::size_t BmpRowBytes(int width, int bitsPerPixel);
std::string BmpHeaders(int width, int height, int bitsPerPixel);

}  // namespace shots
