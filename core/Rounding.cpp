#include "core/Rounding.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kv {
namespace {

// A product such as 100 * 2.675 or 100 * 0.29 lands a few units in the last
// place beside the value the user wrote (267.49999999999997, 28.999999999999996).
// Taking those as the exact value keeps cents as a lender's figures show them.
// Capped so that large values, whose last place is itself a sizeable fraction,
// are taken as they stand.
double Slack(double x) { return std::min(8 * DBL_EPSILON * std::fabs(x), 1.0 / 1024); }

}  // namespace

double Nearest(double x) {
  if (!std::isfinite(x)) return x;
  const double a = std::fabs(x);
  const double below = std::floor(a);
  double r = (a - below >= 0.5 - Slack(a)) ? below + 1 : below;
  return x < 0 ? -r : r;
}

double Whole(double x) {
  if (!std::isfinite(x)) return x;
  const double a = std::fabs(x);
  double r = std::floor(a);
  if (r + 1 - a <= Slack(a)) r += 1;
  return x < 0 ? -r : r;
}

}  // namespace kv
