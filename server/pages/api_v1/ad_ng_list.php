ad-network.example/inplace
apps.zarmenia.example/app/999