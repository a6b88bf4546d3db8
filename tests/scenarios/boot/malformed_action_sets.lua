fixture.rows("BattleGlobalConfig", {{id = "ActionSetFiles", strArrData = "Battle/hero"}})
fixture.file("data/Battle/hero.xml", '<skill_action><action_set name="Slash"/></skill_action>')
options {status = 1, logs = {"Battle/hero: the action_set in line 1 needs a name and a type", "Logic Init Failed!"}}
