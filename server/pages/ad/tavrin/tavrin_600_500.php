<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<title>おすすめアプリ</title>
<style>
body { margin: 0; background: #f7ecd0; color: #3a2a18; font-size: 22px; }
.box { border: 4px solid #8a5a24; background: #fffaf0; margin: 8px; padding: 10px; text-align: center; }
h1 { font-size: 30px; margin: 4px 0 8px 0; color: #8a3a10; }
p { margin: 6px 0; }
.go { display: block; background: #c0501c; color: #ffffff; text-decoration: none; font-weight: bold; padding: 10px; margin: 10px 30px 4px 30px; }
.small { font-size: 16px; color: #6a5a48; }
</style>
</head>
<body>
<div class="box">
<h1>骨董鑑定の腕くらべ</h1>
<img src="/images/coin.png" width="120" height="120" alt="">
<p>目利きを競う新作、配信中！</p>
<a class="go" href="https://apps.zarmenia.example/app/201">今すぐ遊ぶ</a>
<p class="small"><a href="https://ad-network.example/inplace/201">くわしく見る</a></p>
</div>
</body>
</html>
