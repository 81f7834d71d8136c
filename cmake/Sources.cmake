# Source lists, one per library; each subsystem's files sit together.
set(TANDEL_FORMAT_SOURCES
  src/startup/blowfish.cpp
  src/startup/program_file.cpp
)

set(TANDEL_RUNTIME_SOURCES
  src/startup/loader.cpp
  src/startup/main_routine.cpp
  src/interp/core_statements.cpp
  src/interp/errors.cpp
  src/interp/messages.cpp
  src/interp/program.cpp
  src/interp/registers.cpp
  src/interp/shutdown.cpp
  src/interp/statement_dispatch.cpp
  src/interp/statement_loop.cpp
  src/gui/common_dialogs.cpp
  src/gui/message_pump.cpp
  src/gui/window_registers.cpp
  src/system/file_bytes.cpp
)
