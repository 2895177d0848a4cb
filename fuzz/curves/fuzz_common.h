#pragma once
// Shared by the curve fuzz targets: no pop-ups on the console, and a hard
// stop when a loader lets a point through that breaks the model's limits.

#include "base/dialogs.h"
#include "curves/kurven_model.h"

#include <cstdlib>

namespace fuzzcurves {

class StilleDialoge : public ui::ConsoleDialogs {
  public:
    StilleDialoge() { ui::setDialogs(this); }
    void message(const std::string &, const std::string &) override {}
    int question(const std::string &, const std::string &, const std::vector<std::string> &, int,
                 int) override {
        return 2;
    }
};

inline void PruefeSatz(const curves::Kurvensatz &ks) {
    for (const curves::Kurve &k : ks.kurven) {
        if (!curves::PunkteGueltig(k.punkte)) {
            std::abort();
        }
    }
}

} // namespace fuzzcurves
