fixture.remove("data/Setting/Lang/resenmapping.txt")
options {status = 1, logs = {"resenmapping cannot be read", "Lang Init Failed!"}}
