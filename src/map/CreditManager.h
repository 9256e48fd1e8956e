#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Reflect.h"

namespace hr {

class Template;
class Text;

// The loan panel: offers a loan of kLoanAmount when there is no debt, or the repayment of the
// whole debt at once. It sits on the panel object itself (a full-screen shade over the showroom)
// and knows the debt from "cdt" as read at its first start; it writes "cdt" on every change.
// The day clock keeps its own copy of the debt, so the two are never alive together: the panel
// lives only in the garage, where no day clock runs.
class CreditManager : public Component {
  HR_COMPONENT(CreditManager)

 public:
  static constexpr int32_t kLoanAmount = 20000;   // cash added by a loan, the debt it opens
  static constexpr int32_t kInstalmentDebt = 2000; // debt paid off by one day's instalment

  Ref<Text> MessageText;
  Ref<Text> DescriptText;
  Ref<Text> CreditText;
  Ref<Text> TimeText;
  Ref<Text> ButtonText;
  int32_t CreditAmount = 0;             // the debt as the panel knows it
  Template* NoticeTransform = nullptr;  // the "Notice" template once loaded

  void Start() override;

  // The panel's button: takes the loan without a debt, else repays the whole debt when the cash
  // covers it, else shows the "Notice" template and closes the panel, changing nothing.
  void Credit();

  // What Credit() does for a debt and cash. A debt below 0 (a hand-edited save) counts as none.
  enum class Step { Take, Repay, Refuse };
  static Step StepFor(int32_t debt, int32_t cash);

  // What the panel shows for a debt: text keys for the message, description and button, and the
  // two figures (debt or loan amount, instalments left).
  struct View {
    const char* messageKey;
    const char* descriptKey;
    const char* buttonKey;
    std::string credit;
    std::string time;
  };
  static View ViewFor(int32_t debt);

 private:
  void Refresh();
};

}  // namespace hr
