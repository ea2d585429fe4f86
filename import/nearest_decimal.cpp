#include "import/nearest_decimal.h"

#include <charconv>
#include <string_view>
#include <system_error>

#include "model/figure_scales.h"

namespace qv::import {

namespace {

// A decimal as its significant digits and the power of ten of the last one.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

Decimal shortest(double value) {
  char text[40];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  // "-1.5e-02": a sign, digits around a point, the power of ten of the first.
  std::string_view form(text, static_cast<std::size_t>(written.ptr - text));
  Decimal decimal;
  if (form.front() == '-') {
    decimal.negative = true;
    form.remove_prefix(1);
  }
  const std::size_t e = form.find('e');
  for (char c : form.substr(0, e)) {
    if (c != '.') decimal.digits += c;
  }
  std::string_view power = form.substr(e + 1);
  if (power.front() == '+') power.remove_prefix(1);
  int first = 0;
  std::from_chars(power.data(), power.data() + power.size(), first);
  decimal.exponent = first - static_cast<int>(decimal.digits.size() - 1);
  return decimal;
}

}  // namespace

std::string rounded_decimal(double value, int decimals) {
  const Decimal decimal = shortest(value);
  // The whole number of 10^-decimals steps, rounded at the first digit cut.
  std::string steps = decimal.digits;
  const int cut = -decimals - decimal.exponent;
  if (cut <= 0) {
    steps.append(static_cast<std::size_t>(-cut), '0');
  } else {
    const std::size_t kept = steps.size() > static_cast<std::size_t>(cut) ? steps.size() - static_cast<std::size_t>(cut) : 0;
    bool carry = static_cast<std::size_t>(cut) <= steps.size() && steps[kept] >= '5';
    steps.erase(kept);
    if (steps.empty()) steps = "0";
    for (std::size_t i = steps.size(); carry && i > 0; --i) {
      carry = steps[i - 1] == '9';
      steps[i - 1] = carry ? '0' : static_cast<char>(steps[i - 1] + 1);
    }
    if (carry) steps.insert(steps.begin(), '1');
  }
  const std::size_t places = static_cast<std::size_t>(decimals);
  if (steps.size() <= places) steps.insert(0, places + 1 - steps.size(), '0');
  if (places > 0) steps.insert(steps.size() - places, 1, '.');
  return decimal.negative ? "-" + steps : steps;
}

double hundredfold(double value) {
  const Decimal decimal = shortest(value);
  const std::string text = (decimal.negative ? "-" : "") + decimal.digits + "e" + std::to_string(decimal.exponent + 2);
  double product = 0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), product);
  // Beyond a double's range the plain product gives the infinity or zero.
  return read.ec == std::errc() ? product : percent_from_fraction(value);
}

}  // namespace qv::import
