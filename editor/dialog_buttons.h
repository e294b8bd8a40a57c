// The OK and Cancel buttons every settings dialog ends with, captioned from the
// language file's shared message-box texts.
#pragma once

#include <functional>

class QDialog;
class QDialogButtonBox;

namespace kerf::document {
class CAttribute;
}

namespace kerf::editor {

// OK runs `accept` (which validates and closes, or keeps the dialog open); Cancel rejects.
QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog, const document::CAttribute& attribute,
                                      std::function<void()> accept);

}  // namespace kerf::editor
