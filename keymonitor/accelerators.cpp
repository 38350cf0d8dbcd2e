// Accelerator table 128, the framework's standard keys. The application's pre-translation sees
// each of these key-downs before the table turns it into a command.

#include "keymonitor/resource_ids.h"
#include "keymonitor/resources.h"
#include "platform/framework/standard_actions.h"

std::span<const AcceleratorResource> mothAccelerators() {
    static constexpr AcceleratorResource accelerators[] = {
        {IDR_MAINFRAME, afx::standardAccelerators}};
    return accelerators;
}
