/*
 * Builds a named notice strip that carries its own timer, then hands it to the notice layer. The
 * timer hides the strip by that same name.
 */
#include "shell/fetch_notice.hpp"

#include <cctype>
#include <memory>

#include "engine/core/actions.hpp"
#include "engine/core/node.hpp"
#include "shell/notice_layer.hpp"
#include "shell/notice_strip.hpp"

namespace gem {

std::string Fetch_Notice_Text(const std::string& what) {
  std::string text = what + " needs a connection to load";
  // The added words keep the text from being empty, so front() is valid even for an empty `what`.
  // The cast matters because toupper is undefined for negative char values. "design 26" becomes
  // "Design 26 needs a connection to load".
  text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
  return text;
}

// A strip shown again replaces this one, and its timer with it.
void Show_Fetch_Notice(const engine::Context& ctx, const std::string& what) {
  std::unique_ptr<engine::Node> notice = engine::Node::create();
  notice->setName(kFetchNoticeName);
  Make_Notice_Strip(ctx, *notice, Fetch_Notice_Text(what));
  // The callback keeps a reference to the context, which must still exist when the wait ends.
  notice->runAction(engine::sequence(engine::delay(kFetchNoticeSeconds),
                                     engine::call([&ctx] { Hide_Notice(ctx, kFetchNoticeName); })));
  Show_Notice(ctx, std::move(notice));
}

}  // namespace gem
