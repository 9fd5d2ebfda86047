#pragma once
#include <string>

namespace kv {

// Writes a day number after a date picture "D(m1/d1/y2)": each field is a
// letter (m month, d day, y year) and a width digit (1: two digits with a
// leading zero; 2: four-digit year), separated by the regional separator.
std::string FormatDatePicture(long dayNumber, const std::string& picture);

// The three field letters of a date picture in order, lower case ("mdy").
std::string DatePictureOrder(const std::string& picture);

}  // namespace kv
