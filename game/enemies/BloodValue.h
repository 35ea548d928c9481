// An enemy health-bar object from its pool: taken by enemies but never
// shown, so it only parks and unparks. Owns nothing.
#pragma once
#include "game/framework/BaseObj.h"

class BloodValue : public BaseObj {};
