// The operations the engine reaches outward, gathered into the one base through which the
// main window answers them all.
#pragma once

#include "rules/outward.h"

// The main window overrides these; AsOutward() hands them to the game it holds.
class OutwardPorts : public IView,
                     public ISound,
                     public IHost,
                     public IDialogs,
                     public IMenus,
                     public IPeerLink,
                     public ISettings,
                     public IFiles {
 public:
  Outward AsOutward() { return {this, this, this, this, this, this, this, this}; }
};
