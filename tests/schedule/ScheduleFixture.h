#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/State.h"
#include "platform/Dates.h"
#include "platform/ScriptedPlatform.h"
#include "schedule/Edits.h"
#include "schedule/Schedule.h"
#include "shell/Startup.h"
#include "tests/schedule/ScheduleBuild.h"

namespace kv::test {

class ScheduleTest : public ::testing::Test {
 protected:
  ScheduleTest() : session{S, P, {}} {
    InitializeVariables(S);
    P.UseLocale("en_US");
    InternationalVariables(S, P);
  }

  // Builds a schedule the way the set-up dialog leaves its choices.
  void Build(const Loan& l) { Keep(BuildSchedule(session, l)); }

  long Rows() const { return static_cast<long>(S.sched.LastN); }
  double Bal(long n) const { return S.sched.Balance[static_cast<std::size_t>(n)]; }
  double Pay(long n) const { return S.sched.Payment[static_cast<std::size_t>(n)]; }
  double Int(long n) const { return S.sched.Interest[static_cast<std::size_t>(n)]; }
  double Factor(long n) const { return S.sched.EqIntF[static_cast<std::size_t>(n)]; }
  long DateAt(long n) const { return static_cast<long>(S.sched.DateVal[static_cast<std::size_t>(n)]); }
  std::string DateText(int y, int m, int d) const {
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", m, d, y);
    return b;
  }
  // Keeps what the logic answered for the checks that follow: its messages
  // go to `told`, whether it was accepted to `accepted`.
  template <typename Answer>
  Answer Keep(Answer answer) {
    told.insert(told.end(), answer.messages.begin(), answer.messages.end());
    accepted = answer.accepted();
    return answer;
  }
  // Runs the calculation an accepted edit asks for.
  void UpdateIfAccepted() {
    if (accepted && EditPending(S.sched.FillMode)) Keep(Update(session));
  }
  // The save question and the like, asked on the scripted platform.
  AskUser AskP() {
    return [this](const Message& q) { return P.MessageBox(q.text, q.caption, q.buttons, q.icon, 0); };
  }
  std::string LastText() const { return told.empty() ? "" : told.back().text; }
  const Message& LastMessage() const { return told.back(); }

  std::vector<Message> told;
  bool accepted = true;

  KvState S;
  ScriptedPlatform P;
  ScheduleSession session;
};

}  // namespace kv::test
