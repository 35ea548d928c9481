// The shop hub, its purchase dialog, the currency-video offer and the
// controls explanation: panel classes, the profile's shop links and the
// snapshot's gene and held-weapon fields.
#pragma once

void InstallShop();
