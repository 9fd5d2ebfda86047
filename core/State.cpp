#include "core/State.h"

namespace kv {

double FontMultiplier(double clientWidth, double clientHeight, bool chartWindow) {
  if (chartWindow) return (clientWidth + 8) / 640.0;
  return (clientWidth + 8) / 1280.0 + clientHeight / 904.0;
}

double ScaledFontSize(double points, double fontMult, double fsm) {
  if (fsm <= 0) fsm = 1;
  return points * fontMult / fsm;
}

}  // namespace kv
