/*
 * Starts a server as a child process and takes its address from the first line it prints, which is
 * also the sign that it is ready. Stopping kills the child and reaps it.
 */
#include "support/dev_server.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/shell.h"

namespace vostrel {

DevServer::DevServer(std::vector<std::string> options, const std::string& program) {
  options.insert(options.begin(), {"/usr/bin/python3", "-B", SourceFolder() + "/" + program, "--root", _root.path()});
  std::vector<char*> arguments;
  for (std::string& option : options) arguments.push_back(option.data());
  arguments.push_back(nullptr);

  int output[2];
  // Close-on-exec keeps both pipe ends out of the new program; the copy that `dup2` puts on
  // standard output lacks the flag and stays open.
  if (pipe2(output, O_CLOEXEC) != 0 || (_process = fork()) < 0) throw std::runtime_error("cannot start a process");
  if (_process == 0) {
    // A test that crashes must not leave its server behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(output[1], STDOUT_FILENO);
    execv(arguments[0], arguments.data());
    _exit(127);
  }
  // If the parent kept this end, the read below would never see the end of the pipe when a child
  // dies early.
  close(output[1]);
  for (char c = 0; read(output[0], &c, 1) == 1 && c != '\n';) _address += c;
  close(output[0]);
  if (_address.empty()) {
    // A constructor that throws gets no destructor call, so the child is ended here.
    Stop();
    throw std::runtime_error("the development server did not start");
  }
}

void DevServer::Stop() {
  if (_process == 0) return;
  kill(_process, SIGKILL);
  waitpid(std::exchange(_process, 0), nullptr, 0);
}

std::string MakeCertificate(const TempFolder& folder) {
  const std::string path = folder / "server.pem";
  // Key and certificate both go to standard output, and so into one file.
  const std::string command =
      "openssl req -x509 -newkey ed25519 -nodes -subj /CN=test -addext subjectAltName=IP:127.0.0.1 -keyout - "
      "2>/dev/null >" +
      path;
  if (RunShell(command).status != 0) throw std::runtime_error("openssl made no certificate");
  return path;
}

}  // namespace vostrel
