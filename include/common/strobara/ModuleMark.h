#pragma once

// Bytes the module carries in its data and no other plug-in does: the checker tells
// a copy of Strobara by them too, where a renamed copy's version resource is
// damaged or gone.
constexpr char ModuleMark[] = "Strobara: more vehicles with sirens. This file is Strobara.asi.";
