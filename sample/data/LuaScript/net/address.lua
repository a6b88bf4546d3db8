-- Where the game server is: run.sh starts the development server here.
return {host = "127.0.0.1", port = 18080}
