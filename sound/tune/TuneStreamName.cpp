#include "sound/tune/TuneStreamName.h"

std::vector<std::pair<std::string, std::string>> tuneStreamProperties(const TuneStreamName& name) {
    // The synthesizer names itself as the application, so the name takes the client library's
    // overriding form. The icon and the role it leaves unset.
    return {{"PULSE_PROP_OVERRIDE_application.name", name.applicationName},
            {"PULSE_PROP_application.icon_name", name.iconName},
            {"PULSE_PROP_media.role", kTuneStreamRole}};
}
