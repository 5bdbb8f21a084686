#include "TuneStreamName.h"

#include <cstdlib>

namespace {

// The synthesizer names itself as the application, so the name takes the client library's
// overriding form. The icon and the role it leaves unset.
void setUnlessSet(const char* variable, const char* value) {
    ::setenv(variable, value, 0);
}

} // namespace

void nameTuneStream(const TuneStreamName& name) {
    setUnlessSet("PULSE_PROP_OVERRIDE_application.name", name.applicationName.c_str());
    setUnlessSet("PULSE_PROP_application.icon_name", name.iconName.c_str());
    setUnlessSet("PULSE_PROP_media.role", TuneStreamRole);
}
