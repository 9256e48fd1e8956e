/*
 * Turns the debt into a loan offer or a repayment. Start reads the debt, StepFor picks what a
 * press does and ViewFor what is shown; both are pure functions of their arguments. After a loan
 * or a repayment the stored debt, the cash and the panel's copy have all changed before Refresh
 * redraws.
 */
#include "map/CreditManager.h"

#include "platform/core/GameObject.h"
#include "platform/scene/LoadWhenPresent.h"
#include "platform/scene/Template.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(CreditManager, Component) {
  t.Field("MessageText", &CreditManager::MessageText);
  t.Field("DescriptText", &CreditManager::DescriptText);
  t.Field("CreditText", &CreditManager::CreditText);
  t.Field("TimeText", &CreditManager::TimeText);
  t.Field("ButtonText", &CreditManager::ButtonText);
  t.Field("CreditAmount", &CreditManager::CreditAmount);
  t.Field("NoticeTransform", &CreditManager::NoticeTransform);
  t.Op("Credit", &CreditManager::Credit);
}

namespace {

void SetLabel(const Ref<Text>& label, std::string text) {
  if (Text* t = label.get()) t->text = std::move(text);
}

}  // namespace

// The debt is tested first, so cash plays no part in taking a loan. A debt of 20000 is repaid with
// exactly 20000 in cash and refused with 19999.
CreditManager::Step CreditManager::StepFor(int32_t debt, int32_t cash) {
  if (debt <= 0) return Step::Take;
  return cash >= debt ? Step::Repay : Step::Refuse;
}

CreditManager::View CreditManager::ViewFor(int32_t debt) {
  if (debt <= 0)
    return {"ntc_0", "wd_9", "wd_13", std::to_string(kLoanAmount), std::to_string(kLoanAmount / kInstalmentDebt)};
  // Whole-number division: a debt of 14000 shows 7 instalments. The divisor has to stay equal to
  // the day clock's kInstalment, or the count no longer fits what a day repays.
  return {"ntc_1", "wd_15", "wd_14", std::to_string(debt), std::to_string(debt / kInstalmentDebt)};
}

void CreditManager::Start() {
  CreditAmount = GameData::GetValue("cdt");
  Refresh();
}

void CreditManager::Credit() {
  switch (StepFor(CreditAmount, GameData::GetCash())) {
    case Step::Take:
      CreditAmount = kLoanAmount;
      GameData::SetValue("cdt", CreditAmount);
      GameData::SetCash(kLoanAmount);
      break;
    case Step::Repay:
      // Taken before CreditAmount is cleared, because the sum to pay is read from it.
      GameData::SetCash(-CreditAmount);
      GameData::SetValue("cdt", 0);
      CreditAmount = 0;
      break;
    case Step::Refuse:
      // The notice is a root with its own canvas over the screen, so it outlives the panel's
      // closing (which also ends this routine when the template is not there yet).
      StartRoutine(InstantiateWhenPresent(NoticeTransform, "Notice"));
      gameObject().SetActive(false);
      return;
  }
  Refresh();
}

void CreditManager::Refresh() {
  const View v = ViewFor(CreditAmount);
  SetLabel(MessageText, GamePlay::GetContent(v.messageKey));
  SetLabel(DescriptText, GamePlay::GetContent(v.descriptKey));
  SetLabel(ButtonText, GamePlay::GetContent(v.buttonKey));
  SetLabel(CreditText, v.credit);
  SetLabel(TimeText, v.time);
}

}  // namespace hr
