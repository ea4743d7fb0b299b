/*
 * Builds the Java classes through which the game handles Android views, and maps their calls onto
 * the simulated screen. A Java view carries just a node number, while parents, children and
 * visuals live in AdScreen; the methods here translate arguments, apply the UI-thread rule and
 * turn the screen's refusals into Java exceptions. A toast is made by makeText, posted to the UI
 * queue by show, and taken down by a delayed task that holds its token.
 */
#include "sim/android_views.h"

#include "engine/core/log.h"
#include "sim/sim_context.h"

namespace sim {
namespace {

using engine::JavaArgs;
using engine::JavaClass;
using engine::JavaException;
using engine::JavaRef;
using engine::JavaValue;

constexpr int kGravityTopLeft = 48 | 3;  // FrameLayout's default for a child without gravity

// Serves both the general and the FrameLayout layout params, told apart by the class name. A
// negative gravity means none was given.
class SimLayoutParams : public engine::JavaInstance {
 public:
  SimLayoutParams(std::string className, int width, int height, int gravity)
      : JavaInstance(std::move(className)), width(width), height(height), gravity(gravity) {}
  int width;
  int height;
  int gravity;
};

// Holds the duration already converted to seconds, so show need not look at the Java length
// constant again.
class SimToast : public engine::JavaInstance {
 public:
  SimToast(std::string text, double seconds)
      : JavaInstance(kToast), text(std::move(text)), seconds(seconds) {}
  std::string text;
  double seconds;
};

// Gives 0 for null and for objects that are not views. No view has that number, since the content
// view is 1 and a detached node uses 0 as its parent.
int NodeOf(const JavaRef& view) {
  const auto* simView = dynamic_cast<const SimView*>(view.get());
  return simView ? simView->Node() : 0;
}

// Common path of both addView overloads. The null child is refused first, then the thread is
// checked, and only then is the tree changed.
JavaValue AddView(SimContext& context, const JavaRef& self, const JavaRef& child, int gravity) {
  const auto* parentView = dynamic_cast<const SimView*>(self.get());
  const int parent = parentView ? parentView->Node() : 0;
  const std::string where = self->ClassName() + ".addView";
  if (!child) {
    throw JavaException("java.lang.IllegalArgumentException: Cannot add a null child view (" +
                        where + ")");
  }
  // Only a parent that already hangs under the content view ties the call to the UI thread; a
  // detached tree may be put together on another thread first.
  if (context.screen->Attached(parent)) {
    context.RequireUiThread(where);
  }
  // The screen reports a refusal as text, for example when the child still has a parent. Java
  // callers expect an exception there, and must remove the child from its old parent before adding
  // it again.
  const std::string error = context.screen->AddChild(parent, NodeOf(child), gravity);
  if (!error.empty()) {
    throw JavaException("java.lang.IllegalStateException: " + error + " (" + where + ")");
  }
  return {};
}

JavaClass ViewGroupClass(const std::shared_ptr<SimContext>& context) {
  return JavaClass(kViewGroup)
      .Extends(kView)
      .Method("addView", {kView},
              [context](const JavaRef& self, const JavaArgs& args) {
                return AddView(*context, self, engine::JavaObjectArg(args, 0), kGravityTopLeft);
              })
      .Method(
          "addView", {kView, kLayoutParams},
          [context](const JavaRef& self, const JavaArgs& args) {
            const auto params = engine::JavaCast<SimLayoutParams>(engine::JavaObjectArg(args, 1));
            // Params made from width and height alone carry -1 and fall back to 48 | 3 = 51;
            // params made with gravity 81 pass 81 on. Null params also take the default.
            const int gravity = params && params->gravity >= 0 ? params->gravity : kGravityTopLeft;
            return AddView(*context, self, engine::JavaObjectArg(args, 0), gravity);
          })
      .Method("removeView", {kView},
              [context](const JavaRef& self, const JavaArgs& args) -> JavaValue {
                const auto* parent = dynamic_cast<const SimView*>(self.get());
                const int child = NodeOf(engine::JavaObjectArg(args, 0));
                // A null child, or one that is not a view, has node 0 and makes the call do
                // nothing. As in AddView, the thread matters only while the parent is attached.
                if (parent != nullptr && child != 0) {
                  if (context->screen->Attached(parent->Node())) {
                    context->RequireUiThread(self->ClassName() + ".removeView");
                  }
                  context->screen->RemoveChild(parent->Node(), child);
                }
                return {};
              })
      .Method("getChildCount", {}, [context](const JavaRef& self, const JavaArgs&) -> JavaValue {
        const auto* parent = dynamic_cast<const SimView*>(self.get());
        return parent ? context->screen->ChildCount(parent->Node()) : 0;
      });
}

JavaClass ActivityClass(const std::shared_ptr<SimContext>& context) {
  return JavaClass(kActivity)
      .Extends(kContext)
      .Method("runOnUiThread", {kRunnable},
              [context](const JavaRef& self, const JavaArgs& args) -> JavaValue {
                JavaRef runnable = engine::JavaObjectArg(args, 0);
                // Refused on the caller's thread, so the exception reaches the caller; inside the
                // queued task it would only be logged.
                if (!runnable) {
                  throw JavaException("java.lang.NullPointerException: " + self->ClassName() +
                                      ".runOnUiThread with a null Runnable");
                }
                if (context->ui.IsCurrent()) {
                  RunRunnable(*context, runnable);  // Android runs it at once on its own thread
                } else {
                  // From another thread the call returns before the runnable has run. The task
                  // keeps the runnable alive but holds the context weakly, so it does nothing if
                  // the context is gone by then.
                  std::weak_ptr<SimContext> weak = context;
                  context->ui.Post([weak, runnable] {
                    if (auto alive = weak.lock()) {
                      RunRunnable(*alive, runnable);
                    }
                  });
                }
                return {};
              })
      .Method("findViewById", {"int"},
              [context](const JavaRef&, const JavaArgs& args) -> JavaValue {
                // Only the content view is known; Android gives null for other ids.
                if (engine::JavaInt(args, 0) != kContentId) {
                  return JavaRef{};
                }
                return context->contentView;
              });
}

}  // namespace

// An exception thrown by run ends here as a log line, so it reaches neither the UI queue nor a
// caller of runOnUiThread.
void RunRunnable(const SimContext& context, const JavaRef& runnable) {
  try {
    context.runtime->Callback(runnable, "run", {});
  } catch (const std::exception& e) {
    engine::LogError("Android UI thread: uncaught exception in Runnable.run: " +
                     std::string(e.what()));
  }
}

// Base classes are registered ahead of the classes that extend them: Context before Activity, View
// before ViewGroup before FrameLayout. Keep that order when adding a class.
void RegisterAndroidClasses(const std::shared_ptr<SimContext>& context) {
  engine::JavaRuntime& runtime = *context->runtime;
  runtime.Register(JavaClass(kContext).Extends("java.lang.Object"));
  runtime.Register(JavaClass(kView).Extends("java.lang.Object"));
  runtime.Register(ViewGroupClass(context));
  runtime.Register(
      JavaClass(kFrameLayout)
          .Extends(kViewGroup)
          .Constructor({kContext}, [context](const JavaArgs& args) -> JavaRef {
            if (!engine::JavaObjectArg(args, 0)) {
              throw JavaException("java.lang.NullPointerException: " + std::string(kFrameLayout) +
                                  ".<init> with a null Context");
            }
            // The new node has no visual and no parent, so it shows nothing until it is filled and
            // added under the content view.
            return context->runtime->Make<SimView>(kFrameLayout, context->screen->NewView());
          }));
  auto makeParams = [](const std::string& className) {
    return [className](const JavaArgs& args) -> JavaRef {
      // One factory serves the two-int and three-int constructors; the argument count tells
      // whether gravity was given, and -1 marks its absence for addView.
      const int gravity = args.size() > 2 ? engine::JavaInt(args, 2) : -1;
      return std::make_shared<SimLayoutParams>(className, engine::JavaInt(args, 0),
                                               engine::JavaInt(args, 1), gravity);
    };
  };
  runtime.Register(JavaClass(kLayoutParams)
                       .Extends("java.lang.Object")
                       .Constructor({"int", "int"}, makeParams(kLayoutParams))
                       .StaticField("MATCH_PARENT", [] { return JavaValue(int32_t{-1}); })
                       .StaticField("WRAP_CONTENT", [] { return JavaValue(int32_t{-2}); }));
  runtime.Register(JavaClass(kFrameLayoutParams)
                       .Extends(kLayoutParams)
                       .Constructor({"int", "int"}, makeParams(kFrameLayoutParams))
                       .Constructor({"int", "int", "int"}, makeParams(kFrameLayoutParams)));
  runtime.Register(
      JavaClass(kRId).StaticField("content", [] { return JavaValue(int32_t{kContentId}); }));
  runtime.Register(ActivityClass(context));

  runtime.Register(
      JavaClass(kToast)
          .Extends("java.lang.Object")
          .StaticField("LENGTH_SHORT", [] { return JavaValue(int32_t{0}); })
          .StaticField("LENGTH_LONG", [] { return JavaValue(int32_t{1}); })
          .StaticMethod(
              "makeText", {kContext, "java.lang.CharSequence", "int"},
              [context](const JavaArgs& args) -> JavaValue {
                // Game code on another thread has to reach makeText through runOnUiThread.
                if (!context->ui.IsCurrent()) {
                  throw JavaException(
                      "java.lang.RuntimeException: Can't toast on a thread that has not called "
                      "Looper.prepare() (android.widget.Toast.makeText)");
                }
                // Only the value 1, LENGTH_LONG, selects the long time; any other value gets the
                // short one.
                const double seconds = engine::JavaInt(args, 2) == 1
                                           ? context->options.timings.toastLong
                                           : context->options.timings.toastShort;
                return JavaRef(
                    context->runtime->Make<SimToast>(engine::JavaString(args, 1), seconds));
              })
          .Method("show", {}, [context](const JavaRef& self, const JavaArgs&) -> JavaValue {
            // The unchecked cast relies on Toast objects coming from makeText: the class is
            // registered without a constructor.
            const auto& toast = static_cast<const SimToast&>(*self);
            engine::Log("Toast: " + toast.text);
            std::weak_ptr<AdScreen> screen = context->screen;
            // Text and duration are copied so that the queued task does not depend on the Java
            // object.
            const std::string text = toast.text;
            const double seconds = toast.seconds;
            context->ui.Post([screen, text, seconds, context = std::weak_ptr(context)] {
              auto alive = context.lock();
              auto shown = screen.lock();
              if (!alive || !shown) {
                return;
              }
              const int64_t token = shown->ShowToast(text);
              // The token ties this timer to its own toast. If A is shown at 0 s for 2 s and B
              // replaces it at 1 s, A's timer fires at 2 s with A's token and leaves B up.
              alive->ui.PostAfter(seconds, [screen, token] {
                if (auto still = screen.lock()) {
                  still->HideToast(token);
                }
              });
            });
            return {};
          }));
}

}  // namespace sim
