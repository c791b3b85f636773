#pragma once

// The parameter-block dialogs (card password, cash top-up, receipt confirmation,
// debt prompt, the pickers) as services reach them: each dialog adds one method here
// that shows it and returns what the operator entered as a value,
// std::optional<Value>, nullopt when cancelled. Services never read a dialog's
// fields; tests answer through a scripted double.
class ParameterDialogs {
  public:
    virtual ~ParameterDialogs() = default;
};
