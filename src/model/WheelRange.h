#pragma once
// The mouse wheel narrows or widens the Y range from the top, one division
// per wheel event.

namespace kurvato {

// The new top of the Y axis after one wheel event: one division lower for
// a delta above 0 (wheel turned away from the user), one higher otherwise.
// A step that would leave no range, or no finite one, keeps the top.
long double WheelYMax(long double yMax, long double yMin, int yDivisions, int wheelDelta);

} // namespace kurvato
