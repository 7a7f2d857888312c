#include "promo/test_promo.h"

CW_REFLECT(TestPromo, "TestPromo") { r.op("Show", &TestPromo::Show); }
