/*
 * Runs a child process with its output and errors sent down one pipe, and reads that pipe to its
 * end before asking for the exit status, so a child with much to print cannot block on a full
 * pipe. A failed start is kept as text and comes back from `Wait`. A child not yet waited for is
 * ended by the destructor.
 */
#include "process_win32.h"

namespace k52::settings::testing {

RunningProgram::RunningProgram(const std::filesystem::path& program, const std::wstring& arguments) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  // This process's own copy of the write end must be closed after the start, or the read loop in
  // `Wait` would never see the end of the output.
  HANDLE write = nullptr;
  if (!::CreatePipe(&m_hOutput, &write, &inherit, 0)) {
    m_error = "failed: no pipe";
    return;
  }
  ::SetHandleInformation(m_hOutput, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write;
  startup.hStdError = write;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  std::wstring command = L"\"" + program.wstring() + L"\" " + arguments;
  if (!::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &m_process)) {
    m_error = "failed to start, error " + std::to_string(::GetLastError());
  }
  ::CloseHandle(write);
}

RunningProgram::~RunningProgram() {
  if (m_hOutput) ::CloseHandle(m_hOutput);
  if (m_process.hProcess) {
    ::TerminateProcess(m_process.hProcess, 1);
    ::CloseHandle(m_process.hProcess);
    ::CloseHandle(m_process.hThread);
  }
}

std::string RunningProgram::Wait() {
  if (!m_error.empty()) return m_error;
  std::string out;
  char buffer[512];
  DWORD n = 0;
  while (::ReadFile(m_hOutput, buffer, sizeof buffer, &n, nullptr) && n > 0) out.append(buffer, n);
  if (::WaitForSingleObject(m_process.hProcess, 120000) != WAIT_OBJECT_0) return "failed: still running";
  DWORD status = 1;
  ::GetExitCodeProcess(m_process.hProcess, &status);
  ::CloseHandle(m_process.hProcess);
  ::CloseHandle(m_process.hThread);
  // Cleared so that the destructor does not close the same handles again.
  m_process = {};
  return status == 0 ? out : "failed with status " + std::to_string(status) + ": " + out;
}

}  // namespace k52::settings::testing
