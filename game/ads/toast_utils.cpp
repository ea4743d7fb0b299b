/*
 * Logs the text and shows it as a toast in one piece of UI-thread work. Off Android that work runs
 * at once and stops after the log line.
 */
#include "game/ads/toast_utils.h"

#include <memory>

#include "engine/core/log.h"
#include "game/ads/java_value_cast.h"
#include "game/ads/tessaly_context.h"

namespace {
constexpr int32_t kLengthShort = 0;  // Toast.LENGTH_SHORT
}  // namespace

void ToastUtils::showToast(const std::string& text) {
  std::shared_ptr<TessalyContext> context = TessalyContext::Instance();
  context->RunOnUIThread([context, text] {
    engine::Log(text);
    engine::JavaBridge* java = context->Java();
    if (java == nullptr) {
      return;
    }
    // makeText only builds the toast; it appears once show is called on it.
    engine::JavaRef toast =
        JavaObjectOf(java->CallStatic("android.widget.Toast", "makeText",
                                      {context->GetActivity(), text, kLengthShort}),
                     "android.widget.Toast.makeText");
    java->Call(toast, "show", {});
  });
}
