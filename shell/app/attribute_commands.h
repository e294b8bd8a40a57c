// Handlers of the Attribute and Line Setting commands, and the text dialog as the text
// tool's way of asking for a text.
#pragma once

#include <optional>
#include <string>

#include "shell/app/command_table.h"

class QWidget;

namespace kerf::document {
class CAttribute;
}
namespace kerf::settings {
class SettingsStore;
}

namespace kerf::shell {

void OnAttribute(CommandContext& c);
void OnLineSetting(CommandContext& c);

// Runs the text dialog; on OK stores its values (which the text tool then takes) and
// returns the text typed as UTF-8; nullopt when cancelled.
std::optional<std::string> AskForTextInDialog(QWidget* parent, document::CAttribute& attribute,
                                              settings::SettingsStore& store);

}  // namespace kerf::shell
