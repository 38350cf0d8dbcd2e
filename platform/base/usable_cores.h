#pragma once
// How many cores the process may keep busy at once: the CPUs it may run on, less where its
// control group's CPU quota allows fewer. At least 1. Free of Qt.

namespace afx {

int usableCores();

} // namespace afx
