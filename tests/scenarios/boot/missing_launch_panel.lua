fixture.remove("builtin/Internal/Launch/LaunchPanel.json")
options {status = 1, logs = {"UI Root Init Succ!", "[GameIniter] Launch UI Init Failed!"}}
