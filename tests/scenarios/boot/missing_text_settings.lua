fixture.file("data/Cfg/OtherAssets.txt", "id\n")
options {status = 1, logs = {"has no row 1", "[GameIniter] UI Init Failed!"}, allow = {"其他资源.xlsx"}}
