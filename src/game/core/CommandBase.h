#pragma once

// One unit of game logic bound to a context. Commands are long-lived: a context creates each once
// and executes the same object again and again; inputs are properties the caller sets just before
// Execute, and a command may keep its own state between executions.
template <typename TContext> class CommandBase {
public:
    explicit CommandBase(TContext& context) : _context(context) {}
    CommandBase(const CommandBase&) = delete;
    CommandBase& operator=(const CommandBase&) = delete;
    virtual ~CommandBase() = default;

    virtual void Execute() = 0;
    virtual void CleanUp() {}

protected:
    TContext& Context() const { return _context; }

private:
    TContext& _context;
};
