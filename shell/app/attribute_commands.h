// Handlers of the Attribute and Line Setting commands, and the text dialog as the text
// tool's way of asking for a text.
#pragma once

#include <optional>
#include <string>

#include "shell/app/command_table.h"

class QWidget;

namespace kerf {
class Notifier;
}
namespace kerf::document {
class CAttribute;
}

namespace kerf::shell {

void OnAttribute(CommandContext& c);
void OnLineSetting(CommandContext& c);

// Runs the text dialog; on OK saves its values (which the text tool reads) and returns the
// text typed as UTF-8; nullopt when cancelled.
std::optional<std::string> AskForTextInDialog(QWidget* parent, document::CAttribute& attribute,
                                              Notifier& notifier);

}  // namespace kerf::shell
